/*
 * Follows one activated stage and turns the hint toward its nearest section still to be completed.
 * The activation signal stores the stage, listens for completed sections and starts a search; the
 * search sets the target, and LateUpdate points at it. Deactivation, or a search that finds
 * nothing, clears the target and hides the arrow.
 */
#include "game/abilities/hints/BuildingHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"

#include <algorithm>
#include <iterator>

namespace game {

static const engine::ComponentRegistration<BuildingHint> STOREYLINE_UNIQUE_NAME(registration)("BuildingHint");

void BuildingHint::Start() {
    if (!SignalBus) return;
    if (SignalBus->IsDeclared<HintableStageActivated>())
        activated_ = SignalBus->Subscribe<HintableStageActivated>(
            [this](const HintableStageActivated& s) { OnStageActivated(s); });
    if (SignalBus->IsDeclared<HintableStageDeactivated>())
        deactivated_ = SignalBus->Subscribe<HintableStageDeactivated>([this] { OnStageDeactivated(); });
}

void BuildingHint::OnDestroy() {
    activated_.Disconnect();
    deactivated_.Disconnect();
    sectionComplete_.Disconnect();
}

void BuildingHint::OnStageActivated(const HintableStageActivated& activated) {
    if (!activated.Stage) return;
    stage = engine::Ref<Stage>(activated.Stage);
    // Switched on before the search, because the search switches it off again when no section is
    // left.
    enabled = true;
    sectionComplete_ = activated.Stage->SectionComplete.Subscribe([this] { SearchTarget(); });
    SearchTarget();
}

void BuildingHint::OnStageDeactivated() {
    sectionComplete_.Disconnect();
    Disable();
}

void BuildingHint::Disable() {
    enabled = false;
    target.Reset();
    if (auto* a = arrowView.Get()) a->Hide();
}

// The choice is kept until a section completes or the target is lost, so walking past a nearer
// section does not move the arrow.
void BuildingHint::SearchTarget() {
    auto* s = stage.Get();
    if (!s) {
        Disable();
        return;
    }
    const engine::Vector3 from = transform().position();
    std::vector<ISection*> sections;
    // Null entries go first, since the sort and the loop below dereference each section.
    std::copy_if(s->Sections.begin(), s->Sections.end(), std::back_inserter(sections), [](ISection* x) { return x; });
    // Stable, so sections as near as each other keep the stage's order.
    std::stable_sort(sections.begin(), sections.end(), [&](ISection* a, ISection* b) {
        return glm::length(a->BuildingPosition().position() - from) <
               glm::length(b->BuildingPosition().position() - from);
    });
    // With a completed section 2 away and open ones at 5 and 9, the one at 5 is taken.
    for (auto* section : sections)
        if (!section->Completed()) {
            target = engine::Ref<engine::GameObject>(&section->BuildingPosition().gameObject());
            return;
        }
    Disable();
}

void BuildingHint::LateUpdate() {
    if (!enabled) return;
    auto* t = target.Get();
    if (!t) {
        SearchTarget();
        return;
    }
    PointHintAt(transform(), t->transform().position(), triggerDistance, arrowView.Get());
}

}  // namespace game
