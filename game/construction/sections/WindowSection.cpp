/*
 * Builds a window away from its resting place and brings it back at the end. Initialize stores the
 * resting place in initialPosition_ and pushes the window out along OffsetDirection; both ways of
 * finishing return it there. displaced_ records that the window is pushed out, which lets
 * Initialize run again without the offset adding up.
 */
#include "game/construction/sections/WindowSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/sections/BuildingZone.h"
#include "game/construction/sections/SectionCollider.h"

namespace game {

static const engine::ComponentRegistration<WindowSection> STOREYLINE_UNIQUE_NAME(registration)("WindowSection");

void WindowSection::Awake() {
    // Gives AutoCompleteSection a place to return to even when Initialize has not run.
    initialPosition_ = transform().position();
    if (!gameObject().GetComponent<engine::BoxCollider>()) FitSectionCollider(gameObject());
}

engine::Transform& WindowSection::BuildingPosition() const {
    return BuildingZone_ ? BuildingZone_->transform() : transform();
}

void WindowSection::Initialize() {
    OnStart.Invoke();
    if (Ghost) Ghost->SetActive(false);
    if (BuildingZone_) BuildingZone_->gameObject().SetActive(true);
    ResetSegments();
    // The window's own offset wins over the shared settings, and with neither it is 0. An offset
    // of 0.5 along (0, 0, 1) moves a window from z 2 to z 2.5.
    const float offset =
        overridePositionOffset ? positionOffset : (BuildingSettings_ ? BuildingSettings_->PositionOffset : 0.0f);
    // Initialising again must not push the window out twice.
    if (displaced_) transform().SetPosition(initialPosition_);
    // Read again because a window that is not displaced may have been moved since Awake.
    initialPosition_ = transform().position();
    transform().SetPosition(initialPosition_ + OffsetDirection * offset);
    displaced_ = true;
}

void WindowSection::PlaySegmentEffects(Segment& segment) {
    if (BuildingParticles_) BuildingParticles_->WindowSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->WindowScaleAnimation(segment.transform());
}

void WindowSection::FinishByProcessing() {
    if (BuildingZone_) BuildingZone_->Hide();
    completed_ = true;
    // Listeners run while the window still stands out; its return starts after them.
    onCompleted_.Invoke();
    displaced_ = false;
    // Without the animations the window jumps to its place instead of sliding.
    if (BuildingAnimations_)
        BuildingAnimations_->WindowCompetingAnimation(transform(), initialPosition_, ease);
    else
        transform().SetPosition(initialPosition_);
    if (BuildingParticles_) BuildingParticles_->SectionCompleting(transform(), particlesMaterial);
}

// Ends in the same place as FinishByProcessing, but with no completion event, slide or particles.
void WindowSection::AutoCompleteSection() {
    SegmentList::StageRest(segments);
    if (BuildingZone_) BuildingZone_->Hide();
    completed_ = true;
    displaced_ = false;
    transform().SetPosition(initialPosition_);
}

}  // namespace game
