/*
 * Serves one unused drop zone at a time: first to the nearest loose object, then, with it in the
 * builder's hands, into the zone. The leg is read from the world at each asking, while the zone
 * and its clock are kept, so the limit covers fetching and carrying together.
 */
#include "app/autoplay/DeliverErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableDropZoneSaveable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/unit/player/Player.h"

#include <algorithm>

namespace storeyline {

namespace {
// Simulated seconds of its own one zone may take, from first sight to delivery.
constexpr double kGiveUpSeconds = 40;
}  // namespace

std::optional<ErrandTarget> DeliverErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // Drops just the entries whose zone no longer exists; a living zone keeps its verdict.
    std::erase_if(givenUp_, [](const auto& r) { return !r; });
    game::HoldableDropZone* zone = nullptr;
    for (auto* saveable : world.FindObjectsOfType<game::HoldableDropZoneSaveable>()) {
        auto* z = saveable->dropZone.Get();
        // A zone hidden in the hierarchy is passed over without a verdict, so it is considered as
        // soon as it shows.
        if (saveable->Used() || !z || !z->gameObject().activeInHierarchy()) continue;
        if (std::any_of(givenUp_.begin(), givenUp_.end(), [&](const auto& r) { return r.Get() == z; })) continue;
        zone = z;
        break;
    }
    if (!zone) return std::nullopt;

    const double now = world.timeAsDouble();
    // A different zone starts the clock anew. Time counts through ErrandClock, so a spell in which
    // other errands held the builder does not use up the 40 seconds.
    if (zone_.Get() != zone) {
        zone_ = engine::Ref(zone);
        clock_.Restart(now);
    } else if (clock_.Tick(now) > kGiveUpSeconds) {
        givenUp_.push_back(zone_);
        // With the zone cleared and listed as given up, the next asking moves on to another one.
        zone_.Reset();
        return std::nullopt;
    }

    // The hands' one object is the delivery; bags on the back are other sites' work.
    for (auto* holder : world.FindObjectsOfType<game::Holder>())
        if (holder->Holding() && !holder->CurrentHoldable()->Multi &&
            holder->gameObject().GetComponentInParent<game::Player>())
            return ErrandTarget{zone->transform().position(), 0.3f};

    game::Holdable* nearest = nullptr;
    float best = 0;
    for (auto* h : world.FindObjectsOfType<game::Holdable>()) {
        // An object that has a holder is not loose, whoever holds it, and the Multi ones are left
        // out here just as they are in the check of the hands.
        if (h->GetHolder() || h->Multi) continue;
        engine::Vector3 d = h->transform().position() - builder;
        d.y = 0;
        const float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = h;
            best = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // Radius 0 keeps the builder walking until it is on the object, rather than stopping short of
    // it.
    return ErrandTarget{nearest->transform().position(), 0.0f};
}

}  // namespace storeyline
