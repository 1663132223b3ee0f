#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/Segment.h"

#include <vector>

namespace game {

class BuildingAnimations;
class BuildingParticles;

// A wall built row by row: each processing shows the next brick row with its particle and fall.
class WallSection : public engine::Component, public ISection {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WallSection::BuildingAnimations_)
            .Inject(&WallSection::BuildingParticles_)
            .Field("Engaged", &WallSection::engaged_)
            .Field("dropDisabled", &WallSection::dropDisabled)
            .Field("OnCompletedEvent", &WallSection::OnCompletedEvent)
            .Field("Completed", &WallSection::completed_)
            .Field("SegmentsCount", &WallSection::segmentsCount_)
            .Field("Complete", &WallSection::Complete)
            .Field("Ghost", &WallSection::Ghost)
            .Field("SegmentsParent", &WallSection::SegmentsParent)
            .Field("segments", &WallSection::segments)
            .Method("Initialize", &WallSection::Initialize)
            .Method("AutoCompleteSection", &WallSection::AutoCompleteSection)
            .Method("SetupCollider", &WallSection::SetupCollider);
    }

    // Without a box collider of its own, the wall gets a trigger one around its bricks, so that the
    // builders' reach finds it.
    void Awake() override;

    EDropSource Type() const override { return EDropSource::Wall; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    engine::Transform& BuildingPosition() const override { return transform(); }
    bool Engaged() const override { return engaged_; }
    bool Completed() const override { return completed_; }
    std::vector<Segment*> Segments() const override;
    int SegmentsCount() const override { return segmentsCount_; }
    int StagedCount() const override { return stagedCount_; }
    engine::Event<>& OnCompleted() override { return onCompleted_; }
    engine::Event<Segment&>& OnSegmentStaged() override { return onSegmentStaged_; }
    void Engage() override { engaged_ = true; }
    void Disengage() override { engaged_ = false; }
    Segment* ProcessSegment(engine::Transform& processor) override;
    Segment* NextUnstagedSegment() const override;
    void AutoCompleteSection() override;
    void Initialize() override;

    // Sizes the wall's box collider to the bricks under it.
    void SetupCollider();

    bool dropDisabled = false;
    // Raised at the start of Initialize.
    engine::Event<> OnStart;
    engine::EditorEvent OnCompletedEvent;
    engine::Ref<engine::GameObject> Complete;
    engine::Ref<engine::GameObject> Ghost;
    engine::Ref<engine::GameObject> SegmentsParent;
    // Building order: bottom row first.
    std::vector<engine::Ref<Segment>> segments;

private:
    bool AllStaged() const;
    void CompletionView();
    void FinishByProcessing();

    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    bool engaged_ = false;
    bool completed_ = false;
    int segmentsCount_ = 0;
    int stagedCount_ = 0;
    engine::Event<> onCompleted_;
    engine::Event<Segment&> onSegmentStaged_;
};

}  // namespace game
