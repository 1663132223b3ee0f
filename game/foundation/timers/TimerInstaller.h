/*
 * Declares the module installer that puts the timer dispatcher into the container.
 */
#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

class TimerInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
