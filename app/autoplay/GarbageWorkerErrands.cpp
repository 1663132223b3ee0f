#include "app/autoplay/GarbageWorkerErrands.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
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

int BagsOn(const game::GarbageCar& car) {
    return static_cast<int>(std::count_if(car.BagsPlaces.begin(), car.BagsPlaces.end(),
                                          [](const auto& place) { return place && place->Bag; }));
}

bool PlayerCarriesBags(engine::World& world) {
    auto* player = world.FindObjectOfType<game::Player>();
    if (!player) return false;
    for (auto* spreader : player->gameObject().GetComponentsInChildren<game::MultiHoldablesSpreader>())
        for (auto& h : spreader->Holders)
            if (h && h->CurrentHoldable() && h->CurrentHoldable()->gameObject().GetComponent<game::GarbageBag>())
                return true;
    return false;
}

}  // namespace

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
        if (Shown(*bot)) {
            if (hiredBot_.Get() != &bot->gameObject()) {
                hiredBot_ = engine::Ref(&bot->gameObject());
                engine::Log::Info("Autoplay: the garbage worker is hired");
            }
            continue;
        }
        if (zone->Bought() || !zone->Unlocked || !Shown(*zone) || !zone->Wallet) continue;
        if (zone->Wallet->Balance() < std::max(zone->PriceRemaining(), 1)) continue;
        // Well inside, so the builder stops within the zone's trigger.
        return ErrandTarget{zone->transform().position(), 0.4f};
    }
    return std::nullopt;
}

std::optional<ErrandTarget> GarbageCarWatch::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    if (!GarbageWorkerAtWork(world)) {
        watching_ = false;
        car_.Reset();
        bagsOnCar_ = 0;
        return std::nullopt;
    }
    game::GarbageCar* here = nullptr;
    for (auto* dropper : world.FindObjectsOfType<game::GarbageCarDropper>())
        if (Shown(*dropper) && dropper->Car()) here = dropper->Car();
    if (!watching_) {
        // A car standing at the site at the hire may hold bags the builder brought: it does not count.
        watching_ = true;
        car_ = engine::Ref(here);
        bagsOnCar_ = here ? BagsOn(*here) : 0;
        builderCarried_ = here != nullptr;
        return std::nullopt;
    }
    if (PlayerCarriesBags(world)) builderCarried_ = true;
    if (here && here == car_.Get()) {
        bagsOnCar_ = BagsOn(*here);
        return std::nullopt;
    }
    // The car that stood at the site has gone, or another stands in its place.
    if (bagsOnCar_ > 0 && !builderCarried_)
        engine::Log::Info("Autoplay: a garbage car left with {} bags that the builder never carried", bagsOnCar_);
    car_ = engine::Ref(here);
    bagsOnCar_ = here ? BagsOn(*here) : 0;
    builderCarried_ = PlayerCarriesBags(world);
    return std::nullopt;
}

}  // namespace storeyline
