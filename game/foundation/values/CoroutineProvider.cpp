/*
 * Registers CoroutineProvider as an engine component under the name "CoroutineProvider".
 */
#include "game/foundation/values/CoroutineProvider.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<CoroutineProvider> STOREYLINE_UNIQUE_NAME(registration)("CoroutineProvider");

}  // namespace game
