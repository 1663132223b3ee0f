#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The tutorial's camera shows: the signals a step starts them with, and the chains that move the camera
// to the place, hold, bring it back to the builder and announce the end.
class TutorialFlowInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
