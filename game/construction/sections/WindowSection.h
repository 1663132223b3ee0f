#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/Segment.h"

#include <optional>
#include <vector>

namespace game {

class BuildingAnimations;
class BuildingParticles;
class BuildingZone;

// "Settings/Game/WindowsBuildingSettings": how far a window stands out while it is built.
struct WindowsBuildingSettings {
    float PositionOffset = 0.5f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("PositionOffset", &WindowsBuildingSettings::PositionOffset);
    }
};

// A window: it stands out of its place while its panes are built, then slides back in.
class WindowSection : public engine::Component, public ISection {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WindowSection::BuildingAnimations_)
            .Inject(&WindowSection::BuildingParticles_)
            .Inject(&WindowSection::BuildingSettings_)
            .Field("dropDisabled", &WindowSection::dropDisabled)
            .Field("Engaged", &WindowSection::engaged_)
            .Field("Completed", &WindowSection::completed_)
            .Field("SegmentsCount", &WindowSection::segmentsCount_)
            .Field("Ghost", &WindowSection::Ghost)
            .Field("segments", &WindowSection::segments)
            .Field("BuildingZone", &WindowSection::BuildingZone_)
            .Field("OffsetDirection", &WindowSection::OffsetDirection)
            .Field("overridePositionOffset", &WindowSection::overridePositionOffset)
            .Field("positionOffset", &WindowSection::positionOffset)
            .Field("ease", &WindowSection::ease)
            .Field("particlesMaterial", &WindowSection::particlesMaterial)
            .Method("Initialize", &WindowSection::Initialize)
            .Method("AutoCompleteSection", &WindowSection::AutoCompleteSection);
    }

    void Awake() override;

    EDropSource Type() const override { return EDropSource::Window; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    // The building zone's place; the window's own without a zone.
    engine::Transform& BuildingPosition() const override;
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

    engine::Vector3 InitialPosition() const { return initialPosition_; }

    bool dropDisabled = false;
    engine::Event<> OnStart;
    engine::Ref<engine::GameObject> Ghost;
    std::vector<engine::Ref<Segment>> segments;
    engine::Ref<game::BuildingZone> BuildingZone_;
    // A world direction: the window's forward or up, chosen when it is placed.
    engine::Vector3 OffsetDirection{0, 0, 1};
    bool overridePositionOffset = false;
    float positionOffset = 0;
    engine::Ease ease = engine::Ease::Unset;
    std::optional<engine::Color> particlesMaterial;

private:
    void Finish();

    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    WindowsBuildingSettings* BuildingSettings_ = nullptr;
    bool engaged_ = false;
    bool completed_ = false;
    int segmentsCount_ = 0;
    int stagedCount_ = 0;
    engine::Vector3 initialPosition_{0, 0, 0};
    bool displaced_ = false;
    engine::Event<> onCompleted_;
    engine::Event<Segment&> onSegmentStaged_;
};

}  // namespace game
