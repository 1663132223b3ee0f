/*
 * Keeps the builder at one fishing spot over many calls, until its pad is full, the spot goes
 * inactive or the clock passes the limit, and only then looks for another. The spot, its clock and
 * the count of fillings per spot carry over between calls. A filling is counted when it starts, so
 * one dropped for taking too long still uses up its turn.
 */
#include "app/autoplay/FishErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/tools/UnitFishing.h"
#include "game/activities/fishing/FishingZone.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/residents/activity/ProductStack.h"

#include <algorithm>

namespace storeyline {

namespace {
// Simulated seconds of its own one filling may take before it is dropped.
constexpr double kGiveUpSeconds = 60;
// Well inside the spot's trigger.
constexpr float kArriveRadius = 0.25f;
}  // namespace

int& FishErrand::Fillings(game::FishingZone& zone) {
    // Entries whose spot no longer exists go first, since the erase would invalidate a reference
    // taken before it. The returned reference holds only until the next call.
    std::erase_if(fillings_, [](const auto& f) { return !f.first; });
    for (auto& [z, n] : fillings_)
        if (z.Get() == &zone) return n;
    fillings_.emplace_back(engine::Ref(&zone), 0);
    return fillings_.back().second;
}

std::optional<ErrandTarget> FishErrand::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    const double now = world.timeAsDouble();
    // A full pad switches the spot off: the filling is done.
    if (auto* zone = fishing_.Get(); zone && zone->gameObject().activeInHierarchy() && !zone->StackIsFull()) {
        if (clock_.Tick(now) < kGiveUpSeconds) return ErrandTarget{zone->FishingPoint(), kArriveRadius};
    }
    fishing_.Reset();

    const auto exits = world.FindObjectsOfType<game::LevelCompletingZone>();
    const bool leaving = std::any_of(exits.begin(), exits.end(), [](auto* exit) { return !exit->playerEntered(); });
    // With kFillingsPerSpot at 1, a spot filled once is passed over (1 >= 1) until some exit is
    // found that the player has not entered; the limit is then 2 and the spot is fished again.
    const int fillings = kFillingsPerSpot + (leaving ? 1 : 0);
    for (auto* zone : world.FindObjectsOfType<game::FishingZone>()) {
        auto* pad = zone->productStack.Get();
        if (!pad || !pad->gameObject().activeInHierarchy() || pad->HaveProducts() || zone->StackIsFull()) continue;
        if (Fillings(*zone) >= fillings) continue;
        ++Fillings(*zone);
        fishing_ = engine::Ref(zone);
        clock_.Restart(now);
        return ErrandTarget{zone->FishingPoint(), kArriveRadius};
    }
    return std::nullopt;
}

}  // namespace storeyline
