#include "game/screens/tutorial/WaitAfterTutorialCameraCommand.h"

#include "engine/di/Container.h"

namespace game {

WaitAfterTutorialCameraCommand::WaitAfterTutorialCameraCommand(engine::di::Container& container) {
    // The firing signal is offered to the chain's steps under its class and its interfaces.
    if (auto* signal = container.TryResolve<ITutorialFlowSignal>())
        type_ = EnumType(*signal);
    else if (auto* camera = container.TryResolve<StartTutorialCamera>())
        type_ = EnumType(*camera);
}

float WaitAfterTutorialCameraCommand::Seconds() const {
    return Settings ? Settings->DelayFor(type_) : TutorialFlowSettings::kFallbackDelay;
}

}  // namespace game
