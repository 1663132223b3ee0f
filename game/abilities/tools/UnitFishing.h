/*
 * Declares the fishing rod and the two components that follow it. The rod owns the state: the
 * current zone, the station subscriptions and whether fishing has started. The animation listens
 * to the rod's four events, and the rotation asks it for state and a point to face.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/unit/movement/RotateToActivity.h"

#include <string>

namespace game {

class IFishingZone;
class UnitStackHolder;

// The unit's fishing rod: the unit fishes while it stands in a fishing zone whose station serves it.
class UnitFishing : public engine::Component {
public:
    engine::Ref<engine::GameObject> fishingInstrument;
    engine::Ref<UnitStackHolder> unitStack;

    // Passes on the station's ProgressReady; OnFinishedCatch does the same for PrepareFinished.
    engine::Event<> OnCatch;
    engine::Event<> OnFinishedCatch;
    engine::Event<IFishingZone&> OnStartFishing;
    engine::Event<> OnStopFishing;

    // True from a start that went through until StopFishing, not from mere contact with a zone.
    bool InZone() const { return inZone_; }
    // Null before the first zone is met and after the stored one is destroyed.
    IFishingZone* FishingZone() const;
    UnitStackHolder* GetUnitStackHolder() const { return unitStack.Get(); }
    bool IsFishing() const;

    void StartFishing();
    void StopFishing();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override { station_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("fishingInstrument", &UnitFishing::fishingInstrument).Field("unitStack", &UnitFishing::unitStack);
    }

private:
    void ShowRod(bool shown);

    // The zone is a scene component: held weakly.
    engine::Ref<engine::Component> fishingZone_;
    // Bound to one station at a time: replaced when a station accepts the unit, cleared on exit
    // and on destruction.
    engine::Connections station_;
    bool inZone_ = false;
};

// Turns the unit toward the water while it fishes.
class RotationToFishing : public RotateToActivity {
public:
    bool ReadyToRotate() const override;
    engine::Vector3 GetRotatePoint() const override;
    void Awake() override;

private:
    engine::Ref<UnitFishing> unitFishing_;
};

// Drives the fishing layer and its parameters from the rod's events and the station's progress.
class UnitFishingAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<UnitFishing> unitFishing;
    // Must name a float parameter of the animator; Update reads it back and writes it.
    std::string FishingMotion = "FishingMotion";
    std::string FishingTrigger = "Fishing";
    // Must match the animator's layer order, as the weight is set by index.
    int LayerIndex = 8;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitFishingAnimation::animator)
            .Field("unitFishing", &UnitFishingAnimation::unitFishing)
            .Field("FishingMotion", &UnitFishingAnimation::FishingMotion)
            .Field("FishingTrigger", &UnitFishingAnimation::FishingTrigger)
            .Field("LayerIndex", &UnitFishingAnimation::LayerIndex);
    }

private:
    void StartFishing(IFishingZone& zone);
    void StopFishing();
    void AnimateFishery();
    void ResetTrigger();

    // Kept after fishing stops; updateBlendTree_ is what ends the reading of progress.
    engine::Ref<engine::Component> fishingZone_;
    // Set while the animator trigger is armed, so repeated catches don't arm it again.
    bool triggerIsActive_ = false;
    bool updateBlendTree_ = false;
    engine::Connections connections_;
};

}  // namespace game
