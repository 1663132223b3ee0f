#pragma once

#include "engine/core/Component.h"
#include "game/abilities/tools/ToolSites.h"

namespace game {

// Marks the pool's water: a unit inside it swims.
class SwimmingPoolTrigger : public engine::Component, public ISwimmingPool {};

}  // namespace game
