/*
 * Drives the animator from the builder's events: OnBuild sets the parameter named in the section
 * kind's row, and BuildingStopped switches the floor parameter off whatever kind was being built.
 * Without a builder nothing is subscribed.
 */
#include "game/abilities/building/UnitBuildingAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/abilities/building/SectionKinds.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/movement/Unit.h"

namespace game {

static const engine::ComponentRegistration<UnitBuildingAnimation> STOREYLINE_UNIQUE_NAME(registration)("UnitBuildingAnimation");

void UnitBuildingAnimation::Awake() {
    if (!unitBuilding) unitBuilding = gameObject().GetComponent<UnitBuilding>();
    if (!animator) {
        auto* unit = gameObject().GetComponentInParent<Unit>(true);
        // The search starts at the unit when there is one above, so an animator on a branch beside
        // the builder is found too.
        animator = (unit ? unit->gameObject() : gameObject()).GetComponentInChildren<engine::Animator>(true);
    }
    auto* b = unitBuilding.Get();
    if (!b) return;
    connections_ += b->OnBuild.Subscribe([this](ISection& s, Segment*) { Build(s); });
    connections_ += b->BuildingStopped.Subscribe([this] {
        if (auto* a = animator.Get()) a->SetBool(kBuildFloor, false);
    });
}

void UnitBuildingAnimation::Build(ISection& section) {
    auto* a = animator.Get();
    if (!a) return;
    const SectionKind* kind = FindSectionKind(section);
    // Two cases play nothing: a class with no row, and a row with an empty animation, such as
    // AsphaltSection.
    if (!kind || !kind->animation) return;
    if (kind->animation->Type == BuildingAnimationType::Trigger)
        a->SetTrigger(kind->animation->Parameter);
    else
        a->SetBool(kind->animation->Parameter, true);
}

}  // namespace game
