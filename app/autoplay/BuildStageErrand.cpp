#include "app/autoplay/BuildStageErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"

#include <glm/geometric.hpp>

namespace storeyline {

namespace {

// Close enough to a section's building place for the builder's reach to take it in.
constexpr float kArriveRadius = 0.45f;

}  // namespace

std::optional<ErrandTarget> BuildStageErrand::Next(engine::World& world, const engine::Vector3& builder) {
    return NearestSectionToBuild(world, builder, kArriveRadius);
}

std::optional<ErrandTarget> NearestSectionToBuild(engine::World& world, const engine::Vector3& builder, float arriveRadius,
                                                  const std::function<bool(const game::Stage&)>& filter) {
    std::optional<ErrandTarget> nearest;
    float best = 0;
    for (auto* stage : world.FindObjectsOfType<game::Stage>()) {
        if (!stage->Activated || stage->Completed || (filter && !filter(*stage))) continue;
        for (auto* section : stage->UnfinishedSections()) {
            // A section a chain still hides is not there to be built yet.
            if (!section->Transform().gameObject().activeInHierarchy()) continue;
            engine::Vector3 at = section->BuildingPosition().position();
            engine::Vector3 d = at - builder;
            d.y = 0;
            float distance = glm::length(d);
            if (!nearest || distance < best) {
                best = distance;
                nearest = ErrandTarget{at, arriveRadius};
            }
        }
    }
    return nearest;
}

}  // namespace storeyline
