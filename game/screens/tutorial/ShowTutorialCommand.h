#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/values/CoroutineProvider.h"

namespace game {

class IUIFactory;

// Opens the first-run hint a while after the home screen shows, until a player has once closed it.
// Never holds its chain: the wait runs on the persistent routine host.
class ShowTutorialCommand : public LockableCommand {
public:
    static constexpr const char* ShownKey = "TutorialShown";

    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowTutorialCommand::CoroutineProvider).Inject(&ShowTutorialCommand::UIFactory);
    }

    ICoroutineProvider* CoroutineProvider = nullptr;
    IUIFactory* UIFactory = nullptr;
    // Fixed when the command is made; each chain run makes a new one.
    float delayBeforeTutorial = 5;

private:
    // Takes what it needs by value: the command is gone long before the wait ends.
    static engine::Routine TutorialRoutine(IUIFactory* factory, float delay);
};

}  // namespace game
