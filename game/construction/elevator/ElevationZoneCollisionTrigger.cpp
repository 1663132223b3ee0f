#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"

#include "engine/core/Reflection.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"

namespace game {

static const engine::ComponentRegistration<ElevationZoneCollisionTrigger> registration("ElevationZoneCollisionTrigger");
static const engine::ComponentRegistration<ElevatableCollisionTrigger> elevatable("ElevatableCollisionTrigger");

}  // namespace game
