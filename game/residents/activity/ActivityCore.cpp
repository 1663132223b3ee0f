#include "engine/core/Reflection.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

namespace game {

static const engine::ComponentRegistration<ProductStack> stackRegistration("ProductStack");
static const engine::ComponentRegistration<ProductionStation> stationRegistration("ProductionStation");
static const engine::ComponentRegistration<FoodEstablishmentActivityPoint> foodRegistration(
    "FoodEstablishmentActivityPoint");

}  // namespace game
