#pragma once

#include "game/foundation/flow/WaitCommands.h"
#include "game/screens/tutorial/TutorialFlowSettings.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"

namespace engine::di {
class Container;
}

namespace game {

// The hold of a tutorial camera show on its place: as long as the settings give for the signal that
// started the show.
class WaitAfterTutorialCameraCommand : public WaitForSecondsCommand {
public:
    explicit WaitAfterTutorialCameraCommand(engine::di::Container& container);

    float Seconds() const override;
    TutorialFlowSignalType SignalType() const { return type_; }

    template <class R>
    static void Reflect(R& r) {
        WaitForSecondsCommand::Reflect(r);
        r.Inject(&WaitAfterTutorialCameraCommand::Settings);
    }

    TutorialFlowSettings* Settings = nullptr;

private:
    TutorialFlowSignalType type_ = TutorialFlowSignalType::Undefined;
};

}  // namespace game
