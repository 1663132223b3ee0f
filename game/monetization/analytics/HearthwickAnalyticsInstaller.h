#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's own analytics. For now only the record of one-time events already sent, so the save file
// carries it from the first build on; the router joins it later.
class HearthwickAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
