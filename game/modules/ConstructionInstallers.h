#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's animation services and the construction settings they read.
class AnimationsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The game's main signals; for now those of the building site and the object activators.
class MainInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The game's factories; for now the one that adds injected components at run time.
class FactoriesInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
