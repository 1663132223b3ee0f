#include "app/autoplay/LiftRingsErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingPoints.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace storeyline {

namespace {
// Simulated seconds of its own one ring may take.
constexpr double kGiveUpSeconds = 30;
}  // namespace

std::optional<ErrandTarget> LiftRingsErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::erase_if(givenUp_, [](const auto& r) { return !r; });
    game::SwimmingCircle* nearest = nullptr;
    float best = 0;
    for (auto* points : world.FindObjectsOfType<game::SwimmingPointsAggregator>()) {
        if (!points->gameObject().activeInHierarchy()) continue;
        for (auto* point : points->PointsWithCircle()) {
            auto* ring = point->Circle();
            if (!ring || !ring->gameObject().activeInHierarchy()) continue;
            if (std::any_of(givenUp_.begin(), givenUp_.end(), [&](const auto& r) { return r.Get() == ring; }))
                continue;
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
    const double now = world.timeAsDouble();
    if (target_.Get() != nearest) {
        target_ = engine::Ref(nearest);
        clock_.Restart(now);
    } else if (clock_.Tick(now) > kGiveUpSeconds) {
        givenUp_.push_back(target_);
        target_.Reset();
        return std::nullopt;
    }
    engine::Vector3 at = nearest->transform().position();
    return ErrandTarget{engine::Vector3(at.x, builder.y, at.z), 0.2f};
}

}  // namespace storeyline
