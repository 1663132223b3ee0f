/*
 * Turns a standing unit towards the segment it has just built on. Awake fills in the references
 * left unset and subscribes to the building component's event; each build then passes through
 * Build, which sets a flat direction on the unit's rotation.
 */
#include "game/abilities/building/BuildingControlRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/sections/Segment.h"
#include "game/abilities/building/SectionKinds.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitRotation.h"

namespace game {

static const engine::ComponentRegistration<BuildingControlRotation> STOREYLINE_UNIQUE_NAME(registration)("BuildingControlRotation");

void BuildingControlRotation::Awake() {
    if (!UnitRotation_) UnitRotation_ = gameObject().GetComponentInParent<UnitRotation>(true);
    if (!UnitMovement_) UnitMovement_ = gameObject().GetComponentInParent<UnitMovement>(true);
    if (!unitBuilding) unitBuilding = gameObject().GetComponentInChildren<UnitBuilding>(true);
    if (auto* b = unitBuilding.Get())
        connection_ = b->OnBuild.Subscribe([this](ISection& s, Segment* segment) { Build(s, segment); });
}

void BuildingControlRotation::Build(ISection& section, Segment* segment) {
    auto* rotation = UnitRotation_.Get();
    if (!rotation || !segment) return;
    // A moving unit is left alone, so building on the walk does not turn it.
    if (UnitMovement_ && UnitMovement_->Moving) return;
    const SectionKind* kind = FindSectionKind(section);
    if (!kind || !kind->facesSegment) return;
    engine::Vector3 d = segment->transform().position() - rotation->transform().position();
    // Height is dropped so the unit turns without tilting: an offset of (3, 5, 4) becomes (3, 0,
    // 4), length 5, direction (0.6, 0, 0.8).
    d.y = 0;
    const float length = glm::length(d);
    // Straight above or below the unit the length is near 0, and the zero vector avoids dividing
    // by it.
    rotation->SetRotationDirection(length > engine::math::kEpsilon ? d / length : engine::Vector3(0, 0, 0));
}

}  // namespace game
