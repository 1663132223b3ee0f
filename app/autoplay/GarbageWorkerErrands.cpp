/*
 * Finds the hire zone of a garbage worker the builder can pay for, and, once such a worker is out,
 * watches the garbage car at the site. The watch yields no target: it compares the bags on the car
 * with those the builder has been seen carrying, call after call, and logs the rest when the car
 * is gone or replaced. Both parts recognise a worker by the state component on its bot, and a bot
 * counts as hired once its object is active.
 */
#include "app/autoplay/GarbageWorkerErrands.h"

#include "app/autoplay/BuyErrand.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/workers/GarbageWorkerStates.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/residents/bots/BotLeveling.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/player/Player.h"

#include <algorithm>

namespace storeyline {

namespace {

bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }

// The bags of a garbage site on the builder's back: the clean-up's trash bags never go onto its car.
std::vector<game::GarbageBag*> SiteBagsCarried(engine::World& world) {
    std::vector<game::GarbageBag*> bags;
    auto* player = world.FindObjectOfType<game::Player>();
    if (!player) return bags;
    const auto zones = world.FindObjectsOfType<game::GarbageZone>();
    // A bag belongs to a site when some zone's stack gives it a place of 0 or higher; a negative
    // place means that stack does not know it.
    const auto ofASite = [&zones](const game::GarbageBag& bag) {
        return std::any_of(zones.begin(), zones.end(), [&bag](game::GarbageZone* zone) {
            auto* stack = zone->GarbageStack_.Get();
            return stack && stack->PlaceOf(bag) >= 0;
        });
    };
    for (auto* spreader : player->gameObject().GetComponentsInChildren<game::MultiHoldablesSpreader>())
        for (auto& h : spreader->Holders)
            if (h && h->CurrentHoldable())
                if (auto* bag = h->CurrentHoldable()->gameObject().GetComponent<game::GarbageBag>(); bag && ofASite(*bag))
                    bags.push_back(bag);
    return bags;
}

}  // namespace

// Inactive children are searched too, so a bot that is still hidden, before its hire, is
// recognised as well.
bool IsGarbageWorker(const game::Bot& bot) {
    return bot.gameObject().GetComponentInChildren<game::GarbageWorkerState>(true) != nullptr;
}

bool GarbageWorkerAtWork(engine::World& world) {
    for (auto* bot : world.FindObjectsOfType<game::Bot>())
        if (Shown(*bot) && IsGarbageWorker(*bot)) return true;
    return false;
}

std::optional<ErrandTarget> HireGarbageWorkerErrand::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    for (auto* slot : world.FindObjectsOfType<game::BotSaveable>()) {
        game::Bot* bot = slot->bot.Get();
        auto* hire = slot->keyBuyZone.Get();
        game::BuyingZone* zone = hire ? hire->BuyZone.Get() : nullptr;
        if (!bot || !zone || !Shown(*slot) || !IsGarbageWorker(*bot)) continue;
        // A worker already out needs no target, so its slot is passed over and the search goes on
        // to the next. hiredBot_ holds the last bot reported, and the line is logged only when a
        // different one is found.
        if (Shown(*bot)) {
            if (hiredBot_.Get() != &bot->gameObject()) {
                hiredBot_ = engine::Ref(&bot->gameObject());
                engine::Log::Info("Autoplay: the garbage worker is hired");
            }
            continue;
        }
        if (!Shown(*zone) || !CanPayFor(*zone)) continue;
        // Well inside, so the builder stops within the zone's trigger.
        return ErrandTarget{zone->transform().position(), 0.4f};
    }
    return std::nullopt;
}

std::optional<ErrandTarget> GarbageCarWatch::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    // With no worker out, everything remembered is dropped, so the next hire begins with a first
    // look at the car and no bags credited to the builder from before.
    if (!GarbageWorkerAtWork(world)) {
        watching_ = false;
        car_.Reset();
        byBuilder_.clear();
        workerBags_ = 0;
        return std::nullopt;
    }
    game::GarbageCar* here = nullptr;
    for (auto* dropper : world.FindObjectsOfType<game::GarbageCarDropper>())
        if (Shown(*dropper) && dropper->Car()) here = dropper->Car();
    const auto carried = [this](const game::GarbageBag* bag) {
        return std::any_of(byBuilder_.begin(), byBuilder_.end(), [bag](const auto& ref) { return ref.Get() == bag; });
    };
    const auto remember = [&](game::GarbageBag* bag) {
        if (bag && !carried(bag)) byBuilder_.push_back(engine::Ref(bag));
    };
    if (!watching_) {
        // A car standing at the site at the hire may hold bags the builder brought: they count as its.
        watching_ = true;
        car_ = engine::Ref(here);
        if (here)
            for (auto& place : here->BagsPlaces)
                if (place) remember(place->Bag.Get());
    }
    // Bags on the back are noted before the car is counted, so one the builder later puts on the
    // car is already known as its own.
    for (auto* bag : SiteBagsCarried(world)) remember(bag);
    if (here && here == car_.Get()) {
        // Counted afresh on each call while the same car stands there, so what remains after it
        // goes is the last count. With 5 bags on the car and 2 of them in byBuilder_, workerBags_
        // is 3, and 3 is what the log gives once the car has left.
        workerBags_ = static_cast<int>(std::count_if(here->BagsPlaces.begin(), here->BagsPlaces.end(), [&](const auto& place) {
            return place && place->Bag && !carried(place->Bag.Get());
        }));
        return std::nullopt;
    }
    // The car that stood at the site has gone, or another stands in its place.
    if (workerBags_ > 0)
        engine::Log::Info("Autoplay: a garbage car left with {} bags that the builder never carried", workerBags_);
    // An empty site comes through here too: car_ becomes empty and the count 0, so nothing is
    // logged while no car is there. A car that has just arrived is only taken on here; its bags
    // are first counted on the next call.
    car_ = engine::Ref(here);
    workerBags_ = 0;
    return std::nullopt;
}

}  // namespace storeyline
