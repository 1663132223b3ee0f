#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The routine host and the application events tracker, each a component on a new object of its own
// that lives for the whole run.
class UtilsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
