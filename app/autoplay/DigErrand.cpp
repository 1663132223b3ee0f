/*
 * Sends the builder to the closest piece still in the ground, over all unfinished digging areas
 * together. It keeps no state and has no time limit: a piece drops out once it is dug up or
 * hidden, and the next asking picks the next.
 */
#include "app/autoplay/DigErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/construction/digging/BaseShovelDiggable.h"
#include "game/construction/digging/GroundDigging.h"

#include <glm/geometric.hpp>

namespace storeyline {

std::optional<ErrandTarget> DigErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::optional<ErrandTarget> nearest;
    float best = 0;
    for (auto* area : world.FindObjectsOfType<game::GroundDigging>()) {
        if (area->Completed()) continue;
        for (auto& piece : area->Diggables()) {
            if (!piece || piece->DugUp() || !piece->gameObject().activeInHierarchy()) continue;
            // The target takes this x and z but the builder's own height, so ElevatorWayTo sees a
            // rise of 0 and a deep piece never calls for a ride.
            engine::Vector3 at = piece->transform().position();
            engine::Vector3 d = at - builder;
            d.y = 0;
            const float distance = glm::length(d);
            if (!nearest || distance < best) {
                best = distance;
                // The shovel reaches ahead of the feet; standing on the piece is sure to touch it.
                nearest = ErrandTarget{engine::Vector3(at.x, builder.y, at.z), 0.3f};
            }
        }
    }
    return nearest;
}

}  // namespace storeyline
