#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The window framework's module: the window factory every screen opens through.
class UIInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The game's user-interface module: the window queue that opens offers one after another, its debug
// settings, and the canvas-group animations windows share.
class GameUIInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
