#pragma once

#include "engine/di/Container.h"

namespace game {

// The scene provider of the game cameras, the building camera's settings ("Settings/Game") and, unless
// something else is bound for them already, the camera targets read from the level host. The game
// installers call this once.
void BindGameCameras(engine::di::Container& container);

}  // namespace game
