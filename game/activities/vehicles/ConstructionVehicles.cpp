/*
 * Registers the bulldozer and the crusher as components under the names "Bulldozer" and "Crusher".
 */
#include "engine/core/Reflection.h"
#include "game/activities/vehicles/Bulldozer.h"
#include "game/activities/vehicles/Crusher.h"

namespace game {

static const engine::ComponentRegistration<Bulldozer> bulldozer("Bulldozer");
static const engine::ComponentRegistration<Crusher> crusher("Crusher");

}  // namespace game
