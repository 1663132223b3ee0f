#include "game/activities/golf/GolfBall.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

static const engine::ComponentRegistration<GolfBall> registration("GolfBall");

}  // namespace game
