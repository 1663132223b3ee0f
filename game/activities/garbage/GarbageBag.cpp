#include "game/activities/garbage/GarbageBag.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

static const engine::ComponentRegistration<GarbageBag> registration("GarbageBag");

}  // namespace game
