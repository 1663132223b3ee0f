/*
 * Adds the wall's objects and effects to the shared segment-by-segment building. Initialize shows
 * the parent of the rows and unstages them, and both ways of finishing pass through
 * CompletionView. Processing then raises the completion events, while auto-completion raises none.
 */
#include "game/construction/sections/WallSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/sections/SectionCollider.h"

namespace game {

static const engine::ComponentRegistration<WallSection> STOREYLINE_UNIQUE_NAME(registration)("WallSection");

void WallSection::Awake() {
    // A box collider already on the wall keeps its size.
    if (!gameObject().GetComponent<engine::BoxCollider>()) SetupCollider();
}

void WallSection::SetupCollider() { FitSectionCollider(gameObject()); }

void WallSection::Initialize() {
    // Listeners run before the reset below, so they still see the segments as they were.
    OnStart.Invoke();
    if (Complete) Complete->SetActive(false);
    if (Ghost) Ghost->SetActive(false);
    if (SegmentsParent) SegmentsParent->SetActive(true);
    ResetSegments();
}

void WallSection::PlaySegmentEffects(Segment& segment) {
    if (BuildingParticles_) BuildingParticles_->WallSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentAnimation(segment.transform());
}

void WallSection::FinishByProcessing() {
    // The view and completed_ are set first, so listeners of both events already find the wall
    // complete.
    CompletionView();
    onCompleted_.Invoke();
    OnCompletedEvent.Invoke();
}

void WallSection::CompletionView() {
    if (Ghost) Ghost->SetActive(false);
    if (Complete) Complete->SetActive(true);
    completed_ = true;
}

void WallSection::AutoCompleteSection() {
    // Stages the rows directly, without the staging event or the row effects.
    SegmentList::StageRest(segments);
    CompletionView();
}

}  // namespace game
