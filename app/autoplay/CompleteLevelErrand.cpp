#include "app/autoplay/CompleteLevelErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/flow/LevelCompletingZone.h"

namespace storeyline {

std::optional<ErrandTarget> CompleteLevelErrand::Next(engine::World& world, const engine::Vector3&) {
    for (auto* zone : world.FindObjectsOfType<game::LevelCompletingZone>()) {
        if (zone->playerEntered() || !zone->gameObject().activeInHierarchy()) continue;
        // A radius of 0: walk on into the zone rather than stopping at its edge.
        return ErrandTarget{zone->transform().position(), 0.0f};
    }
    return std::nullopt;
}

}  // namespace storeyline
