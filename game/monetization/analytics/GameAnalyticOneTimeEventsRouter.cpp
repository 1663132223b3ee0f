/*
 * Turns game signals into event names and sends a name only when the saver has not met it on the
 * current level number. A signal's object is looked up in the level's map, and for some signals
 * its own name is also matched against the milestone list. Keys raised by the level's AnalyticsMap
 * arrive over a separate connection and skip both lookups. All three paths share the saver's
 * records, so a name sent by one is held back on the others. LevelReadyToStart has to come before
 * anything goes out through the maps, because its handler fetches them.
 */
#include "game/monetization/analytics/GameAnalyticOneTimeEventsRouter.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/abilities/holding/HoldableDropZoneSaveable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/activities/golf/GolfCourse.h"
#include "game/activities/parking/ParkingSpace.h"
#include "game/activities/pool/SwimmingPoolBuilding.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/activities/vehicles/OldHouse.h"
#include "game/activities/vehicles/Vehicle.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/design/DesignSelection.h"
#include "game/construction/design/DesignVariant.h"
#include "game/construction/digging/DiggingSignals.h"
#include "game/construction/digging/GroundDiggingLayer.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/flow/LevelGoal.h"
#include "game/construction/flow/LevelPart.h"
#include "game/construction/onestorey/BaseBuilding.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/values/SessionCounterService.h"
#include "game/monetization/analytics/AnalyticsMaps.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"
#include "game/residents/activity/ActivityCoreSignals.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/rewards/droppers/CollectableDropper.h"
#include "game/rewards/droppers/CollectableDropperObservable.h"

#include <algorithm>

namespace game {

namespace {

// A null component gives a null object, which SendEventFromMap and MapAndName ignore, so the
// signal handlers need no checks of their own.
const engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? &component->gameObject() : nullptr;
}

}  // namespace

// TryResolve may leave a pointer null; the methods below test the services they use, so a
// container without some of them still gives a working router.
GameAnalyticOneTimeEventsRouter::GameAnalyticOneTimeEventsRouter(engine::di::Container& c) {
    Analytics = c.TryResolve<IAnalytics>();
    SignalBus = c.TryResolve<engine::di::SignalBus>();
    OneTimeEventsSaver = c.TryResolve<GameAnalyticOneTimeEventsSaver>();
    LevelProvider = c.TryResolve<ILevelProvider>();
    LevelParent = c.TryResolve<IProvider<LevelInstanceParent>>();
    SessionCounter = c.TryResolve<ISessionCounterService>();
}

// Names are compared exactly, with upper and lower case distinct, and are sent as written here.
// Changing one cuts it off from the scene object of that name and from the records already saved
// under it, so it could be sent again.
const std::vector<std::string>& GameAnalyticOneTimeEventsRouter::defaultSpecificOneTimeEvents() {
    static const std::vector<std::string> names{
        "01_bulldozer_get",        "02_ground_clean",        "03_roadroller_get",    "04_base_tiles_build",
        "05_walls_build",          "06_column1_build",       "07_column2_build",     "08_column3_build",
        "09_column4_build",        "10_basement_doors_build", "11_elevator_build",   "12_floor1_walls",
        "13_floor1_windows",       "14_floor_one_build",     "16_floor_two_build",   "16_1_money_collect",
        "17_parking_buy",          "18_bulldozer_get",       "19_ground_clean",      "20_roadroller_get",
        "21_parking_tiles_build",  "22_car_charged",         "23_charger_hired",     "23_1_parkingspace1_buy",
        "23_2_parkingspace2_buy",  "24_golf_buy",            "25_bulldozer_get",     "26_golf_tiles_clean",
        "27_golf_line_buy",        "28_golf_line_roll",      "29_garbage_zone_buy",  "30_recycling_buy",
        "31_trash_delivery",       "32_trasher_hired",       "33_location_finish",
    };
    return names;
}

int GameAnalyticOneTimeEventsRouter::CurrentLevelNumber() const {
    // Without a level provider the records go under level number 0.
    return LevelProvider ? LevelProvider->CurrentLevelNumber() : 0;
}

// Every query is also a record: a name met again only counts up.
bool GameAnalyticOneTimeEventsRouter::Recorded(const std::string& name) {
    // Call this only once the name is certain to be an event, and only once per attempt to send:
    // the saver notes the name even when it answers false. Without a saver the answer is false
    // each time, so nothing is held back.
    return OneTimeEventsSaver && OneTimeEventsSaver->HaveSavedEvent(CurrentLevelNumber(), name);
}

void GameAnalyticOneTimeEventsRouter::SendWithSession(const std::string& name, AnalyticsParameters parameters) {
    // The session is added to this method's own copy of the parameters; it is 0 when there is no
    // session counter.
    parameters.Set("session", SessionCounter ? SessionCounter->Count() : 0);
    TrackGameEvent(name, parameters);
}

void GameAnalyticOneTimeEventsRouter::SendEventFromMap(const engine::GameObject* object,
                                                       AnalyticsParameters parameters) {
    // The map belongs to the built level, so before the first LevelReadyToStart, or on a level
    // area without this component, the call does nothing.
    const LevelAnalyticsMap* map = levelAnalyticsMap_.Get();
    if (!map || !object) return;
    // A pair made for this very object wins over its name. An object called "Bush" that is paired
    // with the key "first_bush" sends "first_bush"; an unpaired object sends its own name only if
    // that name is a key of the map.
    std::string name;
    if (map->Contains(object))
        name = map->KeyOf(object);
    else if (map->Contains(object->name()))
        name = object->name();
    else
        return;
    // This comes after the lookup, so that objects the map does not know leave no entry in the
    // save.
    if (Recorded(name)) return;
    SendWithSession(name, std::move(parameters));
}

void GameAnalyticOneTimeEventsRouter::SendSpecificOneTimeEvent(const std::string& name) {
    const auto& names = defaultSpecificOneTimeEvents();
    // MapAndName passes in the names of all sorts of objects; those outside the list must leave
    // before Recorded would store them.
    if (std::find(names.begin(), names.end(), name) == names.end()) return;
    if (Recorded(name)) return;
    SendWithSession(name, {});
}

// The key is taken as it comes from the AnalyticsMap, and the event carries no "session", unlike
// the other two paths.
void GameAnalyticOneTimeEventsRouter::SendFromObservers(const std::string& key) {
    if (Recorded(key)) return;
    TrackGameEvent(key);
}

// Tries both sources, and one object can send two events when its map key differs from its own
// name. If both lead to the same name, say "24_golf_buy", the map path sends it and the second
// call finds it recorded: one event, with a count of 2.
void GameAnalyticOneTimeEventsRouter::MapAndName(const engine::GameObject* object) {
    if (!object) return;
    SendEventFromMap(object);
    SendSpecificOneTimeEvent(object->name());
}

void GameAnalyticOneTimeEventsRouter::OnLevelReadyToStart() {
    // The old level's connection and maps are dropped before the new area is looked up, so that an
    // early return leaves the router without maps instead of with those of the previous level.
    analyticsMapConnection_ = engine::Connection();
    levelAnalyticsMap_.Reset();
    analyticsMap_.Reset();
    LevelInstanceParent* host = LevelParent ? LevelParent->Instance() : nullptr;
    LevelAreaBase* area = host ? host->Level<LevelAreaBase>() : nullptr;
    if (!area) return;
    // Both components are optional and sit on the area's own object; a missing one only silences
    // its own path.
    levelAnalyticsMap_.Reset(area->gameObject().GetComponent<LevelAnalyticsMap>());
    analyticsMap_.Reset(area->gameObject().GetComponent<AnalyticsMap>());
    if (AnalyticsMap* map = analyticsMap_.Get())
        analyticsMapConnection_ =
            map->OnNeedSendEvent.Subscribe([this](const std::string& key) { SendFromObservers(key); });
}

// The handlers fall into two groups: those calling MapAndName can reach the milestone list as well
// as the map, while those calling SendEventFromMap reach the map alone. A new milestone name
// therefore has to belong to an object whose signal goes through MapAndName, or be sent by name as
// LevelGoalReached does.
void GameAnalyticOneTimeEventsRouter::Subscribe() {
    if (!SignalBus) return;
    auto& bus = *SignalBus;
    auto& subs = subscriptions_;
    On<LevelReadyToStart>(bus, subs, [this] { OnLevelReadyToStart(); });
    On<VehicleBought>(bus, subs, [this](const VehicleBought& s) { MapAndName(ObjectOf(s.Vehicle)); });
    On<StageCompleted>(bus, subs, [this](const StageCompleted& s) { MapAndName(ObjectOf(s.Stage)); });
    // The signal carries the section as an interface, so it is cast to a component to reach its
    // object. A section that is not a component casts to null and sends nothing.
    On<SectionCompleted>(bus, subs, [this](const SectionCompleted& s) {
        MapAndName(ObjectOf(dynamic_cast<const engine::Component*>(s.Section)));
    });
    On<BuildingLevelCompleted>(bus, subs,
                               [this](const BuildingLevelCompleted& s) { MapAndName(ObjectOf(s.BuildingLevel)); });
    On<CollectedFromCollectablePalette>(
        bus, subs, [this](const CollectedFromCollectablePalette& s) { MapAndName(ObjectOf(s.Palette)); });
    On<LevelPartUnlocked>(bus, subs, [this](const LevelPartUnlocked& s) { MapAndName(ObjectOf(s.Part)); });
    On<ChargingStarted>(bus, subs, [this](const ChargingStarted& s) { MapAndName(ObjectOf(s.ParkingSpace)); });
    On<BuyCompleted>(bus, subs, [this](const BuyCompleted& s) { MapAndName(ObjectOf(s.BuyingZone)); });
    // This signal also arrives while the roll is still short of its end. Those updates are left
    // out here, because the first call would use up the name for this level.
    On<GolfTrackUpdated>(bus, subs, [this](const GolfTrackUpdated& s) {
        const Roll* roll = s.GolfTrackSaveable ? s.GolfTrackSaveable->grassRoll.Get() : nullptr;
        if (roll && roll->Reached()) MapAndName(ObjectOf(roll));
    });
    On<DropZoneUsed>(bus, subs, [this](const DropZoneUsed& s) { MapAndName(ObjectOf(s.DropZone)); });
    On<LevelGoalReached>(bus, subs, [this] { SendSpecificOneTimeEvent("33_location_finish"); });
    // The design goes along as a parameter and is not part of the name, so only the first choice
    // made on a mapped selection is sent; a later choice on that level adds to the count.
    On<DesignVariantSelected>(bus, subs, [this](const DesignVariantSelected& s) {
        SendEventFromMap(ObjectOf(s.DesignSelection), AnalyticsParameters{{"design", s.Design}});
    });
    On<GroundDiggingLayerFinished>(bus, subs, [this](const GroundDiggingLayerFinished& s) {
        SendEventFromMap(ObjectOf(s.Layer));
    });
    // The earlier pool stages are skipped, otherwise the first of them would take the one event
    // meant for the finished building.
    On<SwimmingPoolUpdated>(bus, subs, [this](const SwimmingPoolUpdated& s) {
        if (s.Stage == SwimmingPoolStageType::Complete) SendEventFromMap(ObjectOf(s.Building));
    });
    // Here the signal already holds a game object, so ObjectOf is not needed.
    On<GardenUpdated>(bus, subs, [this](const GardenUpdated& s) { SendEventFromMap(s.Stage); });
    On<SwimmingCirclesCollected>(bus, subs,
                                 [this](const SwimmingCirclesCollected& s) { SendEventFromMap(ObjectOf(s.Observer)); });
    On<LevelCompletingZoneUpdated>(bus, subs, [this](const LevelCompletingZoneUpdated& s) {
        SendEventFromMap(s.LevelCompletingZonePart);
    });
    On<OldHouseCompleted>(bus, subs, [this](const OldHouseCompleted& s) { SendEventFromMap(ObjectOf(s.OldHouse)); });
    On<CollectedFromCollectableDropper>(bus, subs, [this](const CollectedFromCollectableDropper& s) {
        SendEventFromMap(ObjectOf(s.CollectableDropper));
    });
    On<ObjectActivated>(bus, subs, [this](const ObjectActivated& s) { SendEventFromMap(ObjectOf(s.ObjectsActivator)); });
    On<AddToProductStack>(bus, subs, [this](const AddToProductStack& s) { SendEventFromMap(ObjectOf(s.ProductStack)); });
    On<DecreaseFromProductStack>(bus, subs,
                                 [this](const DecreaseFromProductStack& s) { SendEventFromMap(ObjectOf(s.ProductStack)); });
    On<ProductionStationFinishedPrepare>(bus, subs, [this](const ProductionStationFinishedPrepare& s) {
        SendEventFromMap(ObjectOf(s.Station));
    });
    On<GardenBoxConvertedToBush>(bus, subs,
                                 [this](const GardenBoxConvertedToBush& s) { SendEventFromMap(ObjectOf(s.GardenBushStack)); });
    On<GardenBushParentCompleted>(
        bus, subs, [this](const GardenBushParentCompleted& s) { SendEventFromMap(ObjectOf(s.GardenBushParent)); });
    On<BaseBuildingUpdated>(bus, subs, [this](const BaseBuildingUpdated& s) { SendEventFromMap(s.Stage); });
    On<GardenBushNew>(bus, subs, [this](const GardenBushNew& s) { SendEventFromMap(ObjectOf(s.GardenBush)); });
}

// The map connection is kept apart from subscriptions_ and needs its own reset. Subscribing again
// does not bring it back by itself; the next LevelReadyToStart does.
void GameAnalyticOneTimeEventsRouter::Unsubscribe() {
    subscriptions_.Clear();
    analyticsMapConnection_ = engine::Connection();
}

}  // namespace game
