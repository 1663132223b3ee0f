/*
 * Turns happenings on a level into analytics event keys. An observer subscribes in Start to the
 * events of the objects it watches and raises OnEventOccurred, at once or after a set number of
 * actions. AnalyticsMap listens to the observers it lists, finds the key paired with the one that
 * fired and passes it on through OnNeedSendEvent. LevelAnalyticsMap stands apart: it is a lookup
 * between game objects and keys and raises nothing itself. Subscriptions live in connections_, and
 * clearing it ends the listening.
 */
#include "game/monetization/analytics/AnalyticsMaps.h"

#include "engine/core/Reflection.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/construction/flow/LevelSegment.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

namespace game {

static const engine::ComponentRegistration<LevelAnalyticsMap> STOREYLINE_UNIQUE_NAME(levelMapRegistration)("LevelAnalyticsMap");
static const engine::ComponentRegistration<AnalyticsMap> STOREYLINE_UNIQUE_NAME(mapRegistration)("AnalyticsMap");
static const engine::ComponentRegistration<LevelCompletingAnalyticsObserver> STOREYLINE_UNIQUE_NAME(completingRegistration)(
    "LevelCompletingAnalyticsObserver");
static const engine::ComponentRegistration<BuildingAnalyticsObserver> STOREYLINE_UNIQUE_NAME(buildingRegistration)("BuildingAnalyticsObserver");
static const engine::ComponentRegistration<BuyingAnalyticsObserver> STOREYLINE_UNIQUE_NAME(buyingRegistration)("BuyingAnalyticsObserver");
static const engine::ComponentRegistration<SegmentFinishAnalyticsObserver> STOREYLINE_UNIQUE_NAME(finishRegistration)(
    "SegmentFinishAnalyticsObserver");
static const engine::ComponentRegistration<SegmentUnlockAnalyticsObserver> STOREYLINE_UNIQUE_NAME(unlockRegistration)(
    "SegmentUnlockAnalyticsObserver");
static const engine::ComponentRegistration<GiveStackAnalyticsObserver> STOREYLINE_UNIQUE_NAME(giveRegistration)("GiveStackAnalyticsObserver");
static const engine::ComponentRegistration<TakeFromStationAnalyticsObserver> STOREYLINE_UNIQUE_NAME(takeRegistration)(
    "TakeFromStationAnalyticsObserver");
static const engine::ComponentRegistration<ChargeCarAnalyticsObserver> STOREYLINE_UNIQUE_NAME(chargeRegistration)("ChargeCarAnalyticsObserver");

bool LevelAnalyticsMap::Contains(const engine::GameObject* subject) const {
    // A pair whose reference is unset can yield null from Get(), so a null subject would match it
    // if it were not refused first.
    if (!subject) return false;
    for (const auto& pair : map)
        if (pair.AnalyticsSubject.Get() == subject) return true;
    return false;
}

bool LevelAnalyticsMap::Contains(const std::string& key) const {
    for (const auto& pair : map)
        if (pair.EventKey == key) return true;
    return false;
}

// An empty result can also mean a matching pair whose key is empty; Contains(subject) tells the
// two cases apart.
std::string LevelAnalyticsMap::KeyOf(const engine::GameObject* subject) const {
    if (!subject) return {};
    for (const auto& pair : map)
        if (pair.AnalyticsSubject.Get() == subject) return pair.EventKey;
    return {};
}

// An OnEnable that comes before Start finds started_ false and leaves the connecting to Start.
// After a disable, which clears the connections, OnEnable makes them again.
void AnalyticsMap::Start() {
    started_ = true;
    Connect();
}

// Observers that start later still reach the map: it listens to their events, not to their start.
void AnalyticsMap::OnEnable() {
    if (started_) Connect();
}

void AnalyticsMap::Connect() {
    // Dropping the old subscriptions first lets Connect run repeatedly; otherwise a second run
    // would send a key twice for one event.
    connections_.Clear();
    for (const auto& entry : map)
        if (AnalyticsObserver* observer = entry.analyticsObserver.Get())
            connections_ += observer->OnEventOccurred.Subscribe([this](AnalyticsObserver* o) { OnObserved(o); });
}

void AnalyticsMap::OnObserved(AnalyticsObserver* observer) {
    for (const auto& entry : map)
        if (entry.analyticsObserver.Get() == observer) {
            OnNeedSendEvent.Invoke(entry.eventKey);
            // Returning straight after Invoke means the loop does not touch the list again once
            // listeners have run.
            return;
        }
}

void LevelCompletingAnalyticsObserver::Start() {
    // With neither a set reference nor a zone on its own object, the observer subscribes to
    // nothing and stays silent. The callback holds this, which is why OnDestroy clears
    // connections_.
    if (auto* zone = Observed(levelCompletingZone)) connections_ += zone->FinishTask.Subscribe([this] { InvokeEvent(); });
}

void BuildingAnalyticsObserver::Start() {
    if (auto* b = Observed(building)) connections_ += b->OnBuildingLevelCompleted.AddListener([this] { InvokeEvent(); });
}

void BuyingAnalyticsObserver::Start() {
    // The buyer is dropped: an observer reports only itself, and the key comes from the map.
    if (auto* zone = Observed(buyingZone)) connections_ += zone->BuyEvent.AddListener([this](Player*) { InvokeEvent(); });
}

void SegmentFinishAnalyticsObserver::Start() {
    if (auto* segment = Observed(levelSegment)) connections_ += segment->OnFinished.AddListener([this] { InvokeEvent(); });
}

void SegmentUnlockAnalyticsObserver::Start() {
    if (auto* segment = Observed(levelSegment)) connections_ += segment->OnUnlocked.AddListener([this] { InvokeEvent(); });
}

void CountingAnalyticsObserver::CountAction() {
    // The test is for equality after the increment. With needActionsForEvent at 3, actions 1 and 2
    // only count, action 3 raises the event and action 4 does nothing. Counting starts from 0, so
    // a need of 0 or less is never met.
    if (++countActions == needActionsForEvent) InvokeEvent();
}

// All listed stacks feed one counter: two adds on one stack and one on another make three actions.
void GiveStackAnalyticsObserver::Start() {
    for (const auto& ref : productStacks)
        if (auto* stack = ref.Get()) connections_ += stack->OnAdd.Subscribe([this] { CountAction(); });
}

// There is no fallback to the observer's own object as in the single-subject observers: an empty
// list counts nothing, and unset entries are skipped.
void TakeFromStationAnalyticsObserver::Start() {
    for (const auto& ref : productionStations)
        if (auto* station = ref.Get()) connections_ += station->FinishPrepare.Subscribe([this] { CountAction(); });
}

// A charge counts from the moment it starts, whether or not it is completed.
void ChargeCarAnalyticsObserver::Start() {
    for (const auto& ref : parkingActivityPoints)
        if (auto* point = ref.Get()) connections_ += point->ChargingStarted.Subscribe([this] { CountAction(); });
}

}  // namespace game
