#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/Segment.h"

#include <vector>

namespace game {

class BuildingAnimations;
class BuildingParticles;

// What the kinds made of one segment on their own object (floor slabs, asphalt) share: every
// processing builds that segment and completes the section, so Completed is already true while
// OnSegmentStaged runs.
class SingleSegmentSection : public engine::Component, public ISection {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SingleSegmentSection::BuildingAnimations_)
            .Inject(&SingleSegmentSection::BuildingParticles_)
            .Field("Engaged", &SingleSegmentSection::engaged_)
            .Field("dropDisabled", &SingleSegmentSection::dropDisabled)
            .Field("SegmentsCount", &SingleSegmentSection::segmentsCount_)
            .Method("Initialize", &SingleSegmentSection::Initialize)
            .Method("AutoCompleteSection", &SingleSegmentSection::AutoCompleteSection);
    }

    // Takes the segment of its own object and, without a box collider there, a trigger one around it
    // so that the builders' reach finds the section.
    void Awake() override;

    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    engine::Transform& BuildingPosition() const override { return transform(); }
    bool Engaged() const override { return engaged_; }
    bool Completed() const override { return segment_ && segment_->Staged; }
    std::vector<Segment*> Segments() const override;
    int SegmentsCount() const override { return segmentsCount_; }
    int StagedCount() const override { return Completed() ? 1 : 0; }
    engine::Event<>& OnCompleted() override { return onCompleted_; }
    engine::Event<Segment&>& OnSegmentStaged() override { return onSegmentStaged_; }
    void Engage() override { engaged_ = true; }
    void Disengage() override { engaged_ = false; }
    // The one segment, built or not; null only on an object without a segment.
    Segment* NextUnstagedSegment() const override { return segment_.Get(); }
    // Builds the segment again even when it stands already: processing always completes.
    Segment* ProcessSegment(engine::Transform& processor) override;
    void AutoCompleteSection() override;
    void Initialize() override;

    Segment* TheSegment() const { return segment_.Get(); }

    bool dropDisabled = false;

protected:
    virtual void PlayBuildingAnimation(Segment& segment, engine::Transform& processor) = 0;

    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;

private:
    engine::Ref<Segment> segment_;
    bool engaged_ = false;
    int segmentsCount_ = 0;
    engine::Event<> onCompleted_;
    engine::Event<Segment&> onSegmentStaged_;
};

}  // namespace game
