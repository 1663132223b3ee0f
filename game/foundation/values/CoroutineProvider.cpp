#include "game/foundation/values/CoroutineProvider.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<CoroutineProvider> registration("CoroutineProvider");

}  // namespace game
