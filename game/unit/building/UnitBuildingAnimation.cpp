/*
 * Plays the builder's animation when its UnitBuilding reports work on a section. Awake finds the
 * animator and subscribes; each OnBuild event looks up the section's type in a table and sets the
 * matching animator parameter. BuildingStopped clears kBuildFloor.
 */
#include "game/unit/building/UnitBuildingAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/unit/building/UnitBuilding.h"
#include "game/unit/movement/Unit.h"

#include <typeinfo>

namespace game {

static const engine::ComponentRegistration<UnitBuildingAnimation> registration("UnitBuildingAnimation");

const std::unordered_map<std::type_index, BuildingAnimation>& UnitBuildingAnimation::SectionsAnimations() {
    static const std::unordered_map<std::type_index, BuildingAnimation> table{
        {typeid(WallSection), {kBuildWall, BuildingAnimationType::Trigger}},
        {typeid(WindowSection), {kBuildWall, BuildingAnimationType::Trigger}},
    };
    return table;
}

void UnitBuildingAnimation::Awake() {
    if (!unitBuilding) unitBuilding = gameObject().GetComponent<UnitBuilding>();
    if (!animator) {
        // The animator is searched from the enclosing Unit when there is one, since it may sit on
        // a branch beside this object; otherwise from this object down.
        auto* unit = gameObject().GetComponentInParent<Unit>(true);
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
    const auto& table = SectionsAnimations();
    // typeid gives the section's runtime type and the match is exact: a WallSection fires the
    // kBuildWall trigger, while a type not in the table, even one derived from WallSection, plays
    // nothing.
    auto it = table.find(typeid(section));
    if (it == table.end()) return;
    if (it->second.Type == BuildingAnimationType::Trigger)
        a->SetTrigger(it->second.Parameter);
    else
        a->SetBool(it->second.Parameter, true);
}

}  // namespace game
