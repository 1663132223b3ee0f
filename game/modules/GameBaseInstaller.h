#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The level flow: the level signals, the level services, and the chains that walk the game from the
// home screen into play, to the level's end, through restarts and on to the next level.
class GameBaseInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;

    // The chains alone, for a container whose services are bound some other way.
    static void BindLevelFlowChains(engine::di::Container& container);
};

}  // namespace game
