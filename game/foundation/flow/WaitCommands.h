#pragma once

#include "game/foundation/commands/Command.h"
#include "game/foundation/levels/LevelsOrder.h"
#include "game/foundation/values/CoroutineProvider.h"

namespace game {

// Holds its chain for Seconds of scaled game time, on the routine host.
class WaitForSecondsCommand : public LockableCommand {
public:
    virtual float Seconds() const = 0;
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WaitForSecondsCommand::CoroutineProvider);
    }

    ICoroutineProvider* CoroutineProvider = nullptr;

private:
    engine::Routine Wait();
};

// The level-end waits read their length from the level delays.
class WaitAfterLevelEndingCommand : public WaitForSecondsCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        WaitForSecondsCommand::Reflect(r);
        r.Inject(&WaitAfterLevelEndingCommand::Delays);
    }

    const LevelDelays* Delays = nullptr;
};

class WaitAfterLevelCompletingCommand : public WaitAfterLevelEndingCommand {
public:
    float Seconds() const override { return Delays->Complete; }
};

class WaitAfterLevelFailingCommand : public WaitAfterLevelEndingCommand {
public:
    float Seconds() const override { return Delays->Fail; }
};

class WaitLevelChangingCommand : public WaitAfterLevelEndingCommand {
public:
    float Seconds() const override { return Delays->LevelChanging; }
};

// Holds its chain until the next frame.
class WaitFrameCommand : public LockableCommand {
public:
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WaitFrameCommand::CoroutineProvider);
    }

    ICoroutineProvider* CoroutineProvider = nullptr;

private:
    engine::Routine Wait();
};

}  // namespace game
