#include "game/construction/flow/ALevelSegmentFinisher.h"

#include "engine/core/Reflection.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/tasks/SaveableCounter.h"

namespace game {

static const engine::ComponentRegistration<DebugLevelSegmentFinisher> STOREYLINE_UNIQUE_NAME(debugRegistration)("DebugLevelSegmentFinisher");
static const engine::ComponentRegistration<BuySegmentFinisher> STOREYLINE_UNIQUE_NAME(buyRegistration)("BuySegmentFinisher");
static const engine::ComponentRegistration<SaveableCounterSegmentFinisher> STOREYLINE_UNIQUE_NAME(counterRegistration)(
        "SaveableCounterSegmentFinisher");
static const engine::ComponentRegistration<OneStoreyBuildingSegmentFinisher> STOREYLINE_UNIQUE_NAME(oneStoreyRegistration)(
    "OneStoreyBuildingSegmentFinisher");

void ALevelSegmentFinisher::Finish() {
    // Single-use: a second finish (a developer button pressed twice) tells nobody again.
    if (finished_) return;
    Unsubscribe();
    finished_ = true;
    onFinished_.Invoke();
}

void SaveableCounterSegmentFinisher::Subscribe() {
    auto* c = counter.Get();
    if (!c) return;
    // A counter restored at its target says so only as it starts, which may be before this listens.
    if (c->CountReached()) {
        Finish();
        return;
    }
    reached_ = c->OnCountReached.AddListener([this] { Finish(); });
}

void BuySegmentFinisher::Subscribe() {
    auto* zone = buyingZone.Get();
    if (!zone) return;
    // A zone restored as bought raises nothing again; its step must not wait for it forever.
    if (zone->Bought()) {
        Finish();
        return;
    }
    bought_ = zone->BuyEvent.AddListener([this](Player*) { Finish(); });
    // Its saver may restore it after this started.
    restored_ = zone->BoughtRestored.Subscribe([this] { Finish(); });
}

void OneStoreyBuildingSegmentFinisher::Subscribe() {
    for (auto& ref : oneStoryBuildings) {
        auto* building = ref.Get();
        if (!building) continue;
        // One restored as built and emptied started before this and raises nothing again.
        if (building->Emptied()) {
            Finish();
            return;
        }
        emptied_ += building->OnLevelEmptied.AddListener([this] { Finish(); });
    }
}

}  // namespace game
