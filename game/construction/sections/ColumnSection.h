#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/SegmentedSection.h"

namespace game {

class BuildingAnimations;
class BuildingParticles;
class BuildingZone;
struct BuildingAnimationsSettings;

// A column: its pieces are stacked while it hangs lifted above its place, then it drops onto it. Its
// blocking zone turns solid only when a builder finishes it.
class ColumnSection : public SegmentedSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SegmentedSection::Reflect(r);
        r.Inject(&ColumnSection::BuildingAnimations_)
            .Inject(&ColumnSection::BuildingParticles_)
            .Inject(&ColumnSection::AnimationsSettings_)
            .Field("BuildingZone", &ColumnSection::BuildingZone_)
            .Field("BlockingZone", &ColumnSection::BlockingZone)
            .Method("Initialize", &ColumnSection::Initialize)
            .Method("AutoCompleteSection", &ColumnSection::AutoCompleteSection);
    }

    void Awake() override;

    EDropSource Type() const override { return EDropSource::Column; }
    void AutoCompleteSection() override;
    void Initialize() override;

    // How far the column hangs above its place while it is built.
    engine::Vector3 Height() const { return height_; }

    engine::Ref<game::BuildingZone> BuildingZone_;
    engine::Ref<engine::GameObject> BlockingZone;

protected:
    void PlaySegmentEffects(Segment& segment) override;
    void FinishByProcessing() override;

private:
    // Back down by the lift, at once.
    void Lower();

    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    BuildingAnimationsSettings* AnimationsSettings_ = nullptr;
    engine::Vector3 height_{0, 0, 0};
    bool lifted_ = false;
};

}  // namespace game
