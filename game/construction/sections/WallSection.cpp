#include "game/construction/sections/WallSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/animations/BuildingParticles.h"
#include "game/construction/sections/SectionCollider.h"

namespace game {

static const engine::ComponentRegistration<WallSection> registration("WallSection");

void WallSection::Awake() {
    if (!gameObject().GetComponent<engine::BoxCollider>()) SetupCollider();
}

void WallSection::SetupCollider() { FitSectionCollider(gameObject()); }

std::vector<Segment*> WallSection::Segments() const { return SegmentList::Live(segments); }

Segment* WallSection::NextUnstagedSegment() const { return SegmentList::FirstUnstaged(segments); }

bool WallSection::AllStaged() const { return NextUnstagedSegment() == nullptr; }

void WallSection::Initialize() {
    OnStart.Invoke();
    if (Complete) Complete->SetActive(false);
    if (Ghost) Ghost->SetActive(false);
    if (SegmentsParent) SegmentsParent->SetActive(true);
    SegmentList::UnstageAll(segments);
    segmentsCount_ = static_cast<int>(segments.size());
}

Segment* WallSection::ProcessSegment(engine::Transform&) {
    Segment* s = NextUnstagedSegment();
    if (!s) {
        // A wall with nothing to build counts as built: the first processing finishes it.
        if (!completed_) FinishByProcessing();
        return nullptr;
    }
    s->Stage();
    ++stagedCount_;
    onSegmentStaged_.Invoke(*s);
    if (BuildingParticles_) BuildingParticles_->WallSegmentStaging(s->transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentAnimation(s->transform());
    if (AllStaged()) FinishByProcessing();
    return s;
}

void WallSection::FinishByProcessing() {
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
    SegmentList::StageRest(segments);
    CompletionView();
}

}  // namespace game
