#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/Segment.h"

#include <vector>

namespace game {

// What the kinds with an ordered list of segments (walls, windows, columns) share: the builder's flag,
// the counts, the events and the drop-source face. Each kind adds its look and its effects.
class SegmentedSection : public engine::Component, public ISection {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Engaged", &SegmentedSection::engaged_)
            .Field("dropDisabled", &SegmentedSection::dropDisabled)
            .Field("Completed", &SegmentedSection::completed_)
            .Field("SegmentsCount", &SegmentedSection::segmentsCount_)
            .Field("Ghost", &SegmentedSection::Ghost)
            .Field("segments", &SegmentedSection::segments);
    }

    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    engine::Transform& BuildingPosition() const override { return transform(); }
    bool Engaged() const override { return engaged_; }
    bool Completed() const override { return completed_; }
    std::vector<Segment*> Segments() const override { return SegmentList::Live(segments); }
    int SegmentsCount() const override { return segmentsCount_; }
    int StagedCount() const override { return stagedCount_; }
    engine::Event<>& OnCompleted() override { return onCompleted_; }
    engine::Event<Segment&>& OnSegmentStaged() override { return onSegmentStaged_; }
    void Engage() override { engaged_ = true; }
    void Disengage() override { engaged_ = false; }
    Segment* NextUnstagedSegment() const override { return SegmentList::FirstUnstaged(segments); }
    // Stages the next segment, reports it, plays the kind's effects and, after the last, finishes.
    // With nothing left to build it finishes a section that is not complete yet (a section without
    // segments counts as built) and returns null.
    Segment* ProcessSegment(engine::Transform& processor) override;

    bool dropDisabled = false;
    engine::Ref<engine::GameObject> Ghost;
    // Building order.
    std::vector<engine::Ref<Segment>> segments;

protected:
    // Ghost off, every segment unbuilt and counted.
    void ResetSegments();
    virtual void PlaySegmentEffects(Segment& segment) = 0;
    // Completion by processing: the kind's view, Completed and its events.
    virtual void FinishByProcessing() = 0;

    bool engaged_ = false;
    bool completed_ = false;
    int segmentsCount_ = 0;
    int stagedCount_ = 0;
    engine::Event<> onCompleted_;
    engine::Event<Segment&> onSegmentStaged_;
};

}  // namespace game
