#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// Declares StartApp.
class CoreInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The splash, the waiter for the game scene, GameSceneLoaded and the start sequence bound to StartApp.
class AppFlowInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// Every config asset under "Configs/", under its own class and IConfig.
class ConfigsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
