#include "app/autoplay/CarryCatchErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/tools/UnitFishing.h"
#include "game/activities/fishing/FishingZone.h"
#include "game/activities/workers/FishingWorkerStates.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/unit/player/Player.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace storeyline {

namespace {

bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }

// The open fish counter's pad that takes what the catch pad holds.
game::ProductStack* CounterFor(engine::World& world, const game::ProductStack& catchPad) {
    for (auto* counter : world.FindObjectsOfType<game::FishActivityPoint>()) {
        auto* pad = counter->foodStack.Get();
        if (pad && pad != &catchPad && Shown(*counter) && Shown(*pad) && pad->productType == catchPad.productType)
            return pad;
    }
    return nullptr;
}

// A hired fishing worker out and working brings the catch to this counter.
bool WorkerStocks(engine::World& world, const game::ProductStack& counter) {
    for (auto* give : world.FindObjectsOfType<game::Fishing::GiveFish>(true)) {
        if (give->giveFishStack.Get() != &counter) continue;
        if (auto* machine = give->gameObject().GetComponentInParent<game::BotStateMachine>(true))
            if (machine->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace

std::optional<ErrandTarget> CarryCatchErrand::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    auto* player = world.FindObjectOfType<game::Player>();
    auto* hands = player ? player->gameObject().GetComponent<game::UnitStackHolder>() : nullptr;
    if (!hands) return std::nullopt;
    const double now = world.timeAsDouble();
    // A full pad switches its spot off, the zone with it: the pads are what counts.
    for (auto* zone : world.FindObjectsOfType<game::FishingZone>(true)) {
        auto* catchPad = zone->productStack.Get();
        if (!catchPad || !catchPad->giver || !Shown(*catchPad)) continue;
        auto* counter = CounterFor(world, *catchPad);
        if (!counter || WorkerStocks(world, *counter)) continue;
        const bool holdsCatch = !hands->Empty() && hands->ProductType == catchPad->productType;
        if (!hands->Empty() && !holdsCatch) continue;
        const bool fetch = catchPad->HaveProducts() && !hands->Full() && !counter->Full();
        if (!fetch && !holdsCatch) continue;
        if (carrying_.Get() != catchPad) {
            carrying_ = engine::Ref(catchPad);
            clock_.Restart(now);
        } else if (clock_.Tick(now) > kGiveUpSeconds) {
            continue;
        }
        // Fills the hands at the pad, then empties them at the counter once it has room.
        if (fetch && (!holdsCatch || catchPad->HaveProducts()) && !hands->Full())
            return ErrandTarget{catchPad->ActivateZone()->position(), 0.2f};
        if (counter->Full()) return std::nullopt;
        return ErrandTarget{counter->ActivateZone()->position(), 0.2f};
    }
    carrying_.Reset();
    return std::nullopt;
}

}  // namespace storeyline
