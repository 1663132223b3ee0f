#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/SegmentedSection.h"

namespace game {

class BuildingAnimations;
class BuildingParticles;

// A wall built row by row: each processing shows the next brick row with its particle and fall.
class WallSection : public SegmentedSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SegmentedSection::Reflect(r);
        r.Inject(&WallSection::BuildingAnimations_)
            .Inject(&WallSection::BuildingParticles_)
            .Field("OnCompletedEvent", &WallSection::OnCompletedEvent)
            .Field("Complete", &WallSection::Complete)
            .Field("SegmentsParent", &WallSection::SegmentsParent)
            .Method("Initialize", &WallSection::Initialize)
            .Method("AutoCompleteSection", &WallSection::AutoCompleteSection)
            .Method("SetupCollider", &WallSection::SetupCollider);
    }

    // Without a box collider of its own, the wall gets a trigger one around its bricks, so that the
    // builders' reach finds it.
    void Awake() override;

    EDropSource Type() const override { return EDropSource::Wall; }
    void AutoCompleteSection() override;
    void Initialize() override;

    // Sizes the wall's box collider to the bricks under it.
    void SetupCollider();

    // Raised at the start of Initialize.
    engine::Event<> OnStart;
    engine::EditorEvent OnCompletedEvent;
    engine::Ref<engine::GameObject> Complete;
    engine::Ref<engine::GameObject> SegmentsParent;

protected:
    void PlaySegmentEffects(Segment& segment) override;
    void FinishByProcessing() override;

private:
    void CompletionView();

    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
};

}  // namespace game
