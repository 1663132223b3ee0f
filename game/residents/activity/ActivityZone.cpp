#include "game/residents/activity/ActivityZone.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ActivityZone> registration("ActivityZone");

}  // namespace game
