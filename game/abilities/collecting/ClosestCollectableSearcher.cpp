/*
 * Finds the pick-up nearest to this object by scanning every stage of one floor. Init sets the
 * floor and searches at once, so the answer is ready before the next Update repeats the scan.
 */
#include "game/abilities/collecting/ClosestCollectableSearcher.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/pickups/ICollectable.h"

namespace game {

static const engine::ComponentRegistration<ClosestCollectableSearcher> STOREYLINE_UNIQUE_NAME(registration)("ClosestCollectableSearcher");

void ClosestCollectableSearcher::Init(BuildingLevel* level) {
    level_ = engine::Ref(level);
    Update();
}

void ClosestCollectableSearcher::Update() {
    // Cleared before the early return, so a floor that is gone or bare gives null and not last
    // frame's pick-up.
    closest_ = nullptr;
    auto* level = level_.Get();
    if (!level) return;
    const engine::Vector3 from = transform().position();
    float best = 0;
    for (const auto& stageRef : level->Stages) {
        auto* stage = stageRef.Get();
        if (!stage) continue;
        for (ICollectable* c : stage->Collectables) {
            if (!c) continue;
            const engine::Vector3 d = c->Transform().position() - from;
            // Squared length is enough to compare: offsets (3, 0, 4) and (0, 6, 0) give 25 and 36,
            // so the first is nearer. Height counts as well.
            const float distance = glm::dot(d, d);
            // Strictly nearer: the first found wins a tie.
            if (!closest_ || distance < best) {
                closest_ = c;
                best = distance;
            }
        }
    }
}

}  // namespace game
