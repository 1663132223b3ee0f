#pragma once

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"

namespace game {

class LevelStateSaver;

// Builds the level of the current number and has it loaded; holds the chain until the level is ready
// to start (at once when its per-level state is already loaded).
class PrepareCurrentLevelCommand : public LockableCommand {
public:
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PrepareCurrentLevelCommand::LevelProvider).Inject(&PrepareCurrentLevelCommand::SignalBus);
    }

    ILevelProvider* LevelProvider = nullptr;
    engine::di::SignalBus* SignalBus = nullptr;

private:
    engine::Connection readySubscription_;
};

// Replaces the level area with the prepared level's and reports it ready once the per-level state can be
// applied to it. Never holds its chain.
class LoadLevelCommand : public LockableCommand {
public:
    explicit LoadLevelCommand(engine::di::Container& container);
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LoadLevelCommand::Signal)
            .Inject(&LoadLevelCommand::LevelParent)
            .Inject(&LoadLevelCommand::SignalBus);
    }

    PrepareLevel* Signal = nullptr;
    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    engine::di::SignalBus* SignalBus = nullptr;
    // Absent in a game without per-level state: the level is then ready as soon as it is built.
    LevelStateSaver* StateSaver = nullptr;
};

// Advances the level number and saves it; the built level keeps its number until the next preparation.
class MoveToNextLevelCommand : public LockableCommand {
public:
    void Execute() override { LevelProvider->MoveToNext(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MoveToNextLevelCommand::LevelProvider);
    }

    ILevelProvider* LevelProvider = nullptr;
};

// The level's own start step; a level area has nothing to start yet.
class StartLevelCommand : public LockableCommand {
public:
    void Execute() override {}

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&StartLevelCommand::LevelParent);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;
};

}  // namespace game
