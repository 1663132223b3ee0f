/*
 * Drives a section whose single segment sits on its own object. Awake caches that segment, and the
 * other methods work through the cached reference, so Awake has to run before they can build or
 * reset anything.
 */
#include "game/construction/sections/SingleSegmentSection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/sections/SectionCollider.h"

namespace game {

void SingleSegmentSection::Awake() {
    segment_ = engine::Ref<Segment>(gameObject().GetComponent<Segment>());
    if (!gameObject().GetComponent<engine::BoxCollider>()) FitSectionCollider(gameObject());
}

std::vector<Segment*> SingleSegmentSection::Segments() const {
    if (!segment_) return {};
    return {segment_.Get()};
}

Segment* SingleSegmentSection::ProcessSegment(engine::Transform& processor) {
    Segment* s = segment_.Get();
    if (!s) return nullptr;
    s->Stage();
    onSegmentStaged_.Invoke(*s);
    PlayBuildingAnimation(*s, processor);
    // Raised after the staging event and the animation call, so completion is the last thing
    // listeners hear.
    onCompleted_.Invoke();
    return s;
}

void SingleSegmentSection::AutoCompleteSection() {
    // Unlike ProcessSegment, this raises no events and plays no animation.
    if (segment_) segment_->Stage();
}

void SingleSegmentSection::Initialize() {
    if (segment_) segment_->Unstage();
    segmentsCount_ = 1;
}

}  // namespace game
