#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/SegmentedSection.h"
#include "game/construction/flow/LevelArea.h"

namespace game {

class BuildingAnimations;
class BuildingParticles;

// A piece of furniture built piece by piece; its actors bring it into place when it is finished.
// Like every section it is engaged while a builder holds it, so two builders never finish it twice.
class FurnitureSection : public SegmentedSection, public ISandBoxable {
public:
    template <class R>
    static void Reflect(R& r) {
        SegmentedSection::Reflect(r);
        r.Inject(&FurnitureSection::BuildingAnimations_)
            .Inject(&FurnitureSection::BuildingParticles_)
            .Field("overrideBuildingPositionWithColliderCenter",
                   &FurnitureSection::overrideBuildingPositionWithColliderCenter)
            .Method("Initialize", &FurnitureSection::Initialize)
            .Method("AutoCompleteSection", &FurnitureSection::AutoCompleteSection)
            .Method("Complete", &FurnitureSection::Complete)
            .Method("PlayBuildingAnimationForEverySegment", &FurnitureSection::PlayBuildingAnimationForEverySegment)
            .Method("ProcessSegment", &FurnitureSection::ProcessOwnSegment);
    }

    EDropSource Type() const override { return EDropSource::Furniture; }
    engine::Transform& BuildingPosition() const override;
    // A finished section stays as it is.
    Segment* ProcessSegment(engine::Transform& processor) override;
    // Restoring: every piece at once, and OnAutoCompleted in place of OnCompleted.
    void AutoCompleteSection() override;
    void Initialize() override;

    // Completed without events, for developer tools.
    void Complete() { completed_ = true; }
    void PlayBuildingAnimationForEverySegment();
    // A developer entry: one piece, built from the section itself.
    void ProcessOwnSegment() { ProcessSegment(transform()); }

    engine::Event<> OnAutoCompleted;
    // Builders aim at the middle of the box collider rather than at the section's origin.
    bool overrideBuildingPositionWithColliderCenter = false;

protected:
    void PlaySegmentEffects(Segment& segment) override;
    void FinishByProcessing() override;

private:
    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    engine::Ref<engine::GameObject> buildingPosition_;
};

}  // namespace game
