/*
 * Picks a section from the current stage of the level given to Init. Both finders go through
 * Candidates, which makes its list afresh on each call, so a section engaged or completed since
 * the last call drops out. Without a level there are no candidates and no uncompleted stages.
 */
#include "game/abilities/building/ClosestSectionSearcher.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"
#include "game/foundation/tools/EnumerableExtensions.h"

namespace game {

static const engine::ComponentRegistration<ClosestSectionSearcher> STOREYLINE_UNIQUE_NAME(registration)("ClosestSectionSearcher");

void ClosestSectionSearcher::Init(BuildingLevel* level) { level_ = engine::Ref(level); }

bool ClosestSectionSearcher::HaveUncompletedStages() const {
    auto* level = level_.Get();
    if (!level) return false;
    for (const auto& stage : level->Stages)
        if (stage && !stage->Completed) return true;
    return false;
}

std::vector<ISection*> ClosestSectionSearcher::Candidates() const {
    std::vector<ISection*> candidates;
    auto* level = level_.Get();
    auto* stage = level ? level->CurrentStage.Get() : nullptr;
    if (!stage) return candidates;
    for (ISection* section : stage->Sections)
        if (section && !section->Completed() && !section->Engaged()) candidates.push_back(section);
    return candidates;
}

ISection* ClosestSectionSearcher::FindClosestSection() const {
    const engine::Vector3 from = transform().position();
    ISection* closest = nullptr;
    float best = 0;
    for (ISection* section : Candidates()) {
        // Squared distances order the same way as real ones and need no square root: offsets (3,
        // 0, 4) and (0, 0, 6) give 25 and 36, so the first wins.
        const engine::Vector3 d = section->Transform().position() - from;
        const float distance = glm::dot(d, d);
        // The first candidate is taken whatever its distance, because best starts at 0 and no
        // square is below that.
        if (!closest || distance < best) {
            closest = section;
            best = distance;
        }
    }
    return closest;
}

ISection* ClosestSectionSearcher::FindRandomSection() const {
    auto candidates = Candidates();
    return candidates.empty() ? nullptr : EnumerableExtensions::RandomElement(candidates);
}

}  // namespace game
