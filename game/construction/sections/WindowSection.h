#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/construction/sections/SegmentedSection.h"

#include <optional>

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
class WindowSection : public SegmentedSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SegmentedSection::Reflect(r);
        r.Inject(&WindowSection::BuildingAnimations_)
            .Inject(&WindowSection::BuildingParticles_)
            .Inject(&WindowSection::BuildingSettings_)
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
    // The building zone's place; the window's own without a zone.
    engine::Transform& BuildingPosition() const override;
    void AutoCompleteSection() override;
    void Initialize() override;

    engine::Vector3 InitialPosition() const { return initialPosition_; }

    engine::Event<> OnStart;
    engine::Ref<game::BuildingZone> BuildingZone_;
    // A world direction: the window's forward or up, chosen when it is placed.
    engine::Vector3 OffsetDirection{0, 0, 1};
    bool overridePositionOffset = false;
    float positionOffset = 0;
    engine::Ease ease = engine::Ease::Unset;
    std::optional<engine::Color> particlesMaterial;

protected:
    void PlaySegmentEffects(Segment& segment) override;
    void FinishByProcessing() override;

private:
    BuildingAnimations* BuildingAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    WindowsBuildingSettings* BuildingSettings_ = nullptr;
    engine::Vector3 initialPosition_{0, 0, 0};
    bool displaced_ = false;
};

}  // namespace game
