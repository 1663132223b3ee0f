/*
 * Registers the product stack, station, post and food counter components with the engine, each
 * under a string equal to its class name. The registrations are static objects, so they are made
 * during static initialisation and nobody has to call a function for them. None of them uses
 * another, so their order does not matter.
 */
#include "engine/core/Reflection.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/PostDropSource.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

namespace game {

static const engine::ComponentRegistration<ProductStack> STOREYLINE_UNIQUE_NAME(stackRegistration)("ProductStack");
static const engine::ComponentRegistration<ProductStackView> STOREYLINE_UNIQUE_NAME(stackViewRegistration)("ProductStackView");
static const engine::ComponentRegistration<ReturnProductDestroyer> STOREYLINE_UNIQUE_NAME(returnDestroyerRegistration)(
    "ReturnProductDestroyer");
static const engine::ComponentRegistration<PostDropSource> STOREYLINE_UNIQUE_NAME(postRegistration)("PostDropSource");
static const engine::ComponentRegistration<ProductionStation> STOREYLINE_UNIQUE_NAME(stationRegistration)("ProductionStation");
static const engine::ComponentRegistration<TakerFromStackToStation> STOREYLINE_UNIQUE_NAME(stackToStationRegistration)(
    "TakerFromStackToStation");
static const engine::ComponentRegistration<TakerFromStationToStack> STOREYLINE_UNIQUE_NAME(stationToStackRegistration)(
    "TakerFromStationToStack");
// The base counter is registered beside its kinds because it is a complete class that can sell by
// itself.
static const engine::ComponentRegistration<FoodEstablishmentActivityPoint> STOREYLINE_UNIQUE_NAME(foodRegistration)(
    "FoodEstablishmentActivityPoint");
// CafeActivityPoint adds no member to its base but is still a type of its own, which
// ActivityWaitingLine::ActivityType can tell apart from the other counters.
static const engine::ComponentRegistration<CafeActivityPoint> STOREYLINE_UNIQUE_NAME(cafeRegistration)("CafeActivityPoint");
static const engine::ComponentRegistration<RestaurantActivityPoint> STOREYLINE_UNIQUE_NAME(restaurantRegistration)("RestaurantActivityPoint");
// FishActivityPoint likewise adds nothing and gets its Tables field from RestaurantActivityPoint.
static const engine::ComponentRegistration<FishActivityPoint> STOREYLINE_UNIQUE_NAME(fishRegistration)("FishActivityPoint");
static const engine::ComponentRegistration<BarbecueActivityPoint> STOREYLINE_UNIQUE_NAME(barbecueRegistration)("BarbecueActivityPoint");
static const engine::ComponentRegistration<RestaurantTable> STOREYLINE_UNIQUE_NAME(tableRegistration)("RestaurantTable");
static const engine::ComponentRegistration<RestaurantTablesAggregator> STOREYLINE_UNIQUE_NAME(tablesRegistration)(
    "RestaurantTablesAggregator");
// A marker component: its Reflect is empty, so it has no fields to load.
static const engine::ComponentRegistration<CookingBarbecue> STOREYLINE_UNIQUE_NAME(cookingRegistration)("CookingBarbecue");

}  // namespace game
