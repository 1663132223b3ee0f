#include "app/autoplay/AwaitCompletionZoneErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/flow/LevelCompletingZone.h"

namespace storeyline {

namespace {
// Near enough to walk in the moment it shows, clear of where it slides into place.
constexpr float kStandBy = 2.0f;
}  // namespace

std::optional<ErrandTarget> AwaitCompletionZoneErrand::Next(engine::World& world, const engine::Vector3&) {
    for (auto* appearance : world.FindObjectsOfType<game::LevelCompletingZoneAppearance>()) {
        auto* zone = appearance->levelCompletingZone.Get();
        if (appearance->shown() || !zone || zone->playerEntered()) continue;
        return ErrandTarget{zone->transform().position(), kStandBy};
    }
    return std::nullopt;
}

}  // namespace storeyline
