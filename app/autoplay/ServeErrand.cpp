#include "app/autoplay/ServeErrand.h"

#include "app/autoplay/HireWorkerErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/unit/player/Player.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <algorithm>

namespace storeyline {

namespace {
// Simulated seconds of its own one fetch or delivery may take before it is dropped.
constexpr double kGiveUpSeconds = 30;
// How long a delivery that came to nothing rests before it is tried again.
constexpr double kRetrySeconds = 20;

bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }

// The pad a counter is stocked through: a barbecue's grill pad, else its food stack.
game::ProductStack* PadOf(game::FoodEstablishmentActivityPoint& counter) {
    if (auto* grill = dynamic_cast<game::BarbecueActivityPoint*>(&counter))
        if (auto* pad = grill->productStack.Get()) return pad;
    return counter.foodStack.Get();
}

game::ProductionStation* StationFor(engine::World& world, game::ProductTypeEnum kind) {
    for (auto* station : world.FindObjectsOfType<game::ProductionStation>())
        if (Shown(*station) && station->needPlayerForWork && !station->addToProductStack && station->productType == kind)
            return station;
    return nullptr;
}

// A station that cooks a counter's product from an input the player brings (the restaurant's stove,
// fed from its freezer), its output carried onto the counter by the station itself.
game::ProductionStation* CookFor(engine::World& world, game::ProductTypeEnum kind) {
    for (auto* station : world.FindObjectsOfType<game::ProductionStation>())
        if (Shown(*station) && !station->needPlayerForWork && station->needProductType != game::ProductTypeEnum::None &&
            station->productType == kind)
            return station;
    return nullptr;
}

// What the hands fetch for a pad: its own product, or the input of the station that cooks it.
game::ProductTypeEnum FetchedFor(engine::World& world, const game::ProductStack& pad) {
    if (StationFor(world, pad.productType)) return pad.productType;
    if (auto* cook = CookFor(world, pad.productType)) return cook->needProductType;
    return pad.productType;
}
}  // namespace

int& ServeErrand::Trips(game::FoodEstablishmentActivityPoint& counter) {
    std::erase_if(trips_, [](const auto& t) { return !t.first; });
    for (auto& [c, n] : trips_)
        if (c.Get() == &counter) return n;
    trips_.emplace_back(engine::Ref(&counter), 0);
    return trips_.back().second;
}

std::optional<ErrandTarget> ServeErrand::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    auto* player = world.FindObjectOfType<game::Player>();
    auto* hands = player ? player->gameObject().GetComponent<game::UnitStackHolder>() : nullptr;
    if (!hands) return std::nullopt;
    const double now = world.timeAsDouble();

    // Fetching: stay at the station until the hands hold what was wanted.
    if (auto* pad = fetchingFor_.Get(); pad && Shown(*pad)) {
        const game::ProductTypeEnum fetched = FetchedFor(world, *pad);
        auto* station = StationFor(world, fetched);
        if (station && hands->Count < wanted_ && !hands->Full() && clock_.Tick(now) < kGiveUpSeconds &&
            (hands->Empty() || hands->ProductType == fetched))
            return ErrandTarget{station->ActivateZone()->position(), 0.2f};
        fetchingFor_.Reset();
        clock_.Restart(now);
    }

    // Delivering: onto the nearest open pad that takes what the hands hold.
    if (!hands->Empty()) {
        if (clock_.Tick(now) > kGiveUpSeconds) {
            // The pad for what the hands hold may open later (a barbecue guest arriving, a sausage picked up
            // on the way past the grill): it is looked for again in a while, as held food keeps the hands
            // from every other site's work for as long as it is held.
            if (gaveUpAt_ < 0) gaveUpAt_ = now;
            if (now - gaveUpAt_ < kRetrySeconds) return std::nullopt;
            gaveUpAt_ = -1;
            clock_.Restart(now);
        }
        for (auto* counter : world.FindObjectsOfType<game::FoodEstablishmentActivityPoint>()) {
            auto* pad = PadOf(*counter);
            if (!pad || !Shown(*pad) || pad->giver || !pad->IsActive() || pad->Full() ||
                pad->productType != hands->ProductType)
                continue;
            return ErrandTarget{pad->ActivateZone()->position(), 0.2f};
        }
        for (auto* cook : world.FindObjectsOfType<game::ProductionStation>())
            if (Shown(*cook) && !cook->needPlayerForWork && cook->needProductType == hands->ProductType)
                return ErrandTarget{cook->ActivateZone()->position(), 0.2f};
        return std::nullopt;
    }

    gaveUpAt_ = -1;
    // Choosing the next trip: a counter with room whose product a station makes; once the way out is open,
    // one more for each, so that the counters are stocked when the player leaves.
    const auto exits = world.FindObjectsOfType<game::LevelCompletingZone>();
    const bool leaving = std::any_of(exits.begin(), exits.end(), [](auto* zone) { return !zone->playerEntered(); });
    const int trips = kTripsPerCounter + (leaving ? 1 : 0);
    for (auto* counter : world.FindObjectsOfType<game::FoodEstablishmentActivityPoint>()) {
        auto* pad = PadOf(*counter);
        if (!pad || !Shown(*counter) || !Shown(*pad) || pad->Full() || !pad->IsActive()) continue;
        if (pad->HaveProducts() || Trips(*counter) >= trips) continue;
        if (ServedByHiredWorker(world, *pad)) continue;
        // A barbecue guest may leave while the sausage is fetched, and a sausage no grill takes keeps
        // the hands from every other site's work: the barbecue is served only once the way out is open.
        const bool barbecue = dynamic_cast<game::BarbecueActivityPoint*>(counter) != nullptr;
        if (barbecue && !leaving) continue;
        auto* station = StationFor(world, FetchedFor(world, *pad));
        if (!station) continue;
        ++Trips(*counter);
        fetchingFor_ = engine::Ref(pad);
        wanted_ = barbecue ? 1 : std::min(hands->MaxCount, pad->CountLeft());
        clock_.Restart(now);
        return ErrandTarget{station->ActivateZone()->position(), 0.2f};
    }
    return std::nullopt;
}

}  // namespace storeyline
