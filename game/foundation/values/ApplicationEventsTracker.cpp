/*
 * Registers ApplicationEventsTracker as an engine component under the name
 * "ApplicationEventsTracker".
 */
#include "game/foundation/values/ApplicationEventsTracker.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ApplicationEventsTracker> STOREYLINE_UNIQUE_NAME(registration)("ApplicationEventsTracker");

}  // namespace game
