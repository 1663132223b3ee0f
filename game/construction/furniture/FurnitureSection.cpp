/*
 * Takes a furniture section from its first piece to completion, with particles and an animation
 * for each piece staged. Processing ends in onCompleted_ and restoring in OnAutoCompleted, so
 * listeners can animate the one and jump to the end for the other. Once completed_ is set, no
 * further piece is processed.
 */
#include "game/construction/furniture/FurnitureSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"

namespace game {

static const engine::ComponentRegistration<FurnitureSection> STOREYLINE_UNIQUE_NAME(registration)("FurnitureSection");

engine::Transform& FurnitureSection::BuildingPosition() const {
    if (auto* go = buildingPosition_.Get()) return go->transform();
    return transform();
}

void FurnitureSection::Initialize() {
    // The check for an existing node keeps a repeated Initialize from creating a second one.
    if (overrideBuildingPositionWithColliderCenter && !buildingPosition_) {
        if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) {
            auto* node = engine::GameObject::Create("BuildingPosition", &transform());
            node->transform().SetLocalPosition(box->center());
            buildingPosition_ = node;
        }
    }
    ResetSegments();
}

Segment* FurnitureSection::ProcessSegment(engine::Transform& processor) {
    if (completed_) return nullptr;
    return SegmentedSection::ProcessSegment(processor);
}

void FurnitureSection::PlaySegmentEffects(Segment& segment) {
    if (BuildingParticles_) BuildingParticles_->WallSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentAnimation(segment.transform());
}

void FurnitureSection::FinishByProcessing() {
    // Set before the event, so a handler that asks about completion already finds the section
    // finished.
    completed_ = true;
    onCompleted_.Invoke();
}

void FurnitureSection::AutoCompleteSection() {
    // The remaining pieces are staged before the event, so its handlers don't meet a half-built
    // section.
    SegmentList::StageRest(segments);
    completed_ = true;
    OnAutoCompleted.Invoke();
}

void FurnitureSection::PlayBuildingAnimationForEverySegment() {
    for (Segment* segment : Segments()) PlaySegmentEffects(*segment);
}

}  // namespace game
