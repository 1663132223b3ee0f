#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/values/CoroutineProvider.h"

namespace game {

// Starts the first-time tutorial unless it has been shown. Never holds its chain.
class ShowTutorialCommand : public LockableCommand {
public:
    static constexpr const char* ShownKey = "TutorialShown";

    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowTutorialCommand::CoroutineProvider);
    }

    ICoroutineProvider* CoroutineProvider = nullptr;

protected:
    // The tutorial's own steps; the tutorial flow replaces this.
    virtual engine::Routine TutorialRoutine();
};

}  // namespace game
