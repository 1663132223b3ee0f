#include "engine/core/Reflection.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/PostDropSource.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

namespace game {

static const engine::ComponentRegistration<ProductStack> stackRegistration("ProductStack");
static const engine::ComponentRegistration<ProductStackView> stackViewRegistration("ProductStackView");
static const engine::ComponentRegistration<ReturnProductDestroyer> returnDestroyerRegistration(
    "ReturnProductDestroyer");
static const engine::ComponentRegistration<PostDropSource> postRegistration("PostDropSource");
static const engine::ComponentRegistration<ProductionStation> stationRegistration("ProductionStation");
static const engine::ComponentRegistration<TakerFromStackToStation> stackToStationRegistration(
    "TakerFromStackToStation");
static const engine::ComponentRegistration<TakerFromStationToStack> stationToStackRegistration(
    "TakerFromStationToStack");
static const engine::ComponentRegistration<FoodEstablishmentActivityPoint> foodRegistration(
    "FoodEstablishmentActivityPoint");
static const engine::ComponentRegistration<CafeActivityPoint> cafeRegistration("CafeActivityPoint");
static const engine::ComponentRegistration<RestaurantActivityPoint> restaurantRegistration("RestaurantActivityPoint");
static const engine::ComponentRegistration<FishActivityPoint> fishRegistration("FishActivityPoint");
static const engine::ComponentRegistration<BarbecueActivityPoint> barbecueRegistration("BarbecueActivityPoint");
static const engine::ComponentRegistration<RestaurantTable> tableRegistration("RestaurantTable");
static const engine::ComponentRegistration<RestaurantTablesAggregator> tablesRegistration(
    "RestaurantTablesAggregator");
static const engine::ComponentRegistration<CookingBarbecue> cookingRegistration("CookingBarbecue");

}  // namespace game
