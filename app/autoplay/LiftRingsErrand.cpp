/*
 * Sends the builder to the nearest floating ring that has not been given up, and does so only
 * while the level cannot yet be completed. The choice is made anew on each call, while rings_
 * carries the time spent on a ring from one call to the next.
 */
#include "app/autoplay/LiftRingsErrand.h"

#include "app/autoplay/CompleteLevelErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingPoints.h"

#include <glm/geometric.hpp>

namespace storeyline {

namespace {
// Simulated seconds of its own one ring may take.
constexpr double kGiveUpSeconds = 30;
}  // namespace

std::optional<ErrandTarget> LiftRingsErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // Bathers leave rings for as long as the pool is open: once the level can end, the rings wait.
    if (CompleteLevelErrand().Next(world, builder)) return std::nullopt;
    rings_.Forget();
    game::SwimmingCircle* nearest = nullptr;
    float best = 0;
    for (auto* points : world.FindObjectsOfType<game::SwimmingPointsAggregator>()) {
        if (!points->gameObject().activeInHierarchy()) continue;
        for (auto* point : points->PointsWithCircle()) {
            auto* ring = point->Circle();
            if (!ring || !ring->gameObject().activeInHierarchy()) continue;
            // Skipped before distances are compared; otherwise a ring given up close by would stay
            // the nearest and keep the builder from those farther off.
            if (rings_.GivenUp(*ring)) continue;
            engine::Vector3 d = ring->transform().position() - builder;
            d.y = 0;
            const float distance = glm::length(d);
            if (!nearest || distance < best) {
                nearest = ring;
                best = distance;
            }
        }
    }
    if (!nearest) return std::nullopt;
    // When the ring's time is up this call yields no target, even if other rings are left; those
    // get their chance on a later call.
    if (!rings_.Follow(*nearest, world.timeAsDouble(), kGiveUpSeconds)) return std::nullopt;
    engine::Vector3 at = nearest->transform().position();
    // The builder's own height is used, so the target lies level with it and not at the height of
    // the floating ring.
    return ErrandTarget{engine::Vector3(at.x, builder.y, at.z), 0.2f};
}

}  // namespace storeyline
