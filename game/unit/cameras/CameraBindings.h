#pragma once

#include "engine/di/Container.h"

namespace game {

// The scene provider of the game cameras and the building camera's settings ("Settings/Game"); the game
// installers call this once.
void BindGameCameras(engine::di::Container& container);
// What the switch commands aim at, read from the level host (which must be bound already).
void BindLevelCameraTargets(engine::di::Container& container);

}  // namespace game
