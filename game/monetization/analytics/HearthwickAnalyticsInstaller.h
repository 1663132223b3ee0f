#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's own analytics: the routers that turn its signals into events, the frame-time summary's
// signal, and the record of one-time events already sent.
class HearthwickAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
