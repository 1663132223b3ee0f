/*
 * Picks the closest locked safe as the target, measured afresh on each call, so an unlocked safe
 * drops out by itself.
 */
#include "app/autoplay/SafeErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/rewards/droppers/Safe.h"

#include <glm/geometric.hpp>

namespace storeyline {

std::optional<ErrandTarget> SafeErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::optional<ErrandTarget> nearest;
    float best = 0;
    for (auto* safe : world.FindObjectsOfType<game::Safe>()) {
        if (safe->Unlocked()) continue;
        engine::Vector3 at = safe->transform().position();
        const float distance = glm::distance(at, builder);
        // The empty nearest lets the first locked safe in whatever best holds; on a tie the
        // earlier safe stays.
        if (!nearest || distance < best) {
            best = distance;
            nearest = ErrandTarget{at, 0.4f};
        }
    }
    return nearest;
}

}  // namespace storeyline
