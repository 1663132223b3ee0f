/*
 * Registers the pad component by name; its data and reflected fields are all in the header.
 */
#include "game/construction/floors/BuildingLevelBase.h"

#include "engine/core/Reflection.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

static const engine::ComponentRegistration<BuildingLevelBase> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevelBase");

}  // namespace game
