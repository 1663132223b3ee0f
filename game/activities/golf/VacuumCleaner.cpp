#include "game/activities/golf/VacuumCleaner.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<VacuumCleaner> registration("VacuumCleaner");

}  // namespace game
