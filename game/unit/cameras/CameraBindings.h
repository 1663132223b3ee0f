#pragma once

#include "engine/di/Container.h"

namespace game {

// The scene provider of the game cameras and the building camera's settings ("Settings/Game"); the game
// installers call this once.
void BindGameCameras(engine::di::Container& container);

}  // namespace game
