/*
 * Serves one waiting car at a time in two legs: to the nearest free plug while the builder's hands
 * hold none, then to the bay's plug zone. Nothing records which leg is on; each asking reads it
 * afresh from what the player's holders carry. The bay and its clock persist between askings, so
 * one time limit covers both legs.
 */
#include "app/autoplay/ChargeCarErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/parking/ParkingSpace.h"
#include "game/activities/parking/Plug.h"
#include "game/residents/activity/TriggerActivator.h"
#include "game/tracking/Carried.h"
#include "game/unit/player/Player.h"

#include <algorithm>

namespace storeyline {

namespace {
// Simulated seconds of its own one car may take, from first sight to the plug going in.
constexpr double kGiveUpSeconds = 40;
}  // namespace

std::optional<ErrandTarget> ChargeCarErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // A bay given up on is tried again once its car has gone.
    std::erase_if(givenUp_, [](const auto& r) { return !r || !r->TriggerActivator || !r->TriggerActivator->Active(); });
    game::ParkingSpace* bay = nullptr;
    engine::Vector3 plugZone{0, 0, 0};
    for (auto* space : world.FindObjectsOfType<game::ParkingSpace>()) {
        auto* trigger = space->TriggerActivator.Get();
        if (!trigger || !trigger->Active() || !trigger->collider) continue;
        // Without this check the scan would settle on the same given-up bay each time and never
        // reach the ones behind it.
        if (std::any_of(givenUp_.begin(), givenUp_.end(), [&](const auto& r) { return r.Get() == space; })) continue;
        bay = space;
        plugZone = trigger->collider->transform().position();
        break;
    }
    if (!bay) return std::nullopt;

    const double now = world.timeAsDouble();
    // The clock starts over only when the bay changes; taking a plug does not reset it.
    if (bay_.Get() != bay) {
        bay_ = engine::Ref(bay);
        clock_.Restart(now);
    } else if (clock_.Tick(now) > kGiveUpSeconds) {
        givenUp_.push_back(bay_);
        // Clearing the bay makes a later return to it start with a fresh clock. This asking yields
        // nothing, and the next one scans for another bay.
        bay_.Reset();
        return std::nullopt;
    }

    // Looked at before the search for a plug, or a builder already carrying one would be sent off
    // to fetch another.
    for (auto* holder : world.FindObjectsOfType<game::Holder>())
        if (holder->gameObject().GetComponentInParent<game::Player>() && game::Carried<game::Plug>(holder->CurrentHoldable()))
            return ErrandTarget{plugZone, 0.3f};

    game::Plug* nearest = nullptr;
    float best = 0;
    for (auto* plug : world.FindObjectsOfType<game::Plug>()) {
        if (plug->Occupied()) continue;
        engine::Vector3 d = plug->transform().position() - builder;
        d.y = 0;
        // Squared length is enough for comparing: a plug 3 and 4 away along the two ground axes
        // gives 25, and the order stays that of the true distances.
        const float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = plug;
            best = distance;
        }
    }
    if (!nearest) return std::nullopt;
    return ErrandTarget{nearest->transform().position(), 0.0f};
}

}  // namespace storeyline
