/*
 * Turns the first enabled hint whose target is active into a walking goal, and times how long that
 * same target has been followed.
 */
#include "app/autoplay/TutorialArrowErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/hints/UniversalHint.h"

namespace storeyline {

namespace {
constexpr double kGiveUpSeconds = 10.0;
constexpr float kArrive = 0.6f;
}  // namespace

std::optional<ErrandTarget> TutorialArrowErrand::Next(engine::World& world, const engine::Vector3&) {
    for (auto* hint : world.FindObjectsOfType<game::UniversalHint>()) {
        auto* target = hint->Enabled() ? hint->Target() : nullptr;
        if (!target || !target->activeInHierarchy()) continue;
        const double now = world.timeAsDouble();
        if (target != target_) {
            target_ = target;
            clock_.Restart(now);
        }
        // Giving up ends the whole search: later hints are not tried, and target_ stays set, so
        // the same target does not restart the clock here.
        if (clock_.Tick(now) > kGiveUpSeconds) return std::nullopt;
        return ErrandTarget{target->transform().position(), kArrive};
    }
    return std::nullopt;
}

}  // namespace storeyline
