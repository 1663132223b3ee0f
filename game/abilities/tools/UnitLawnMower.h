#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class IGardenBush;
class IGardenBushZone;
class UnitStackHolder;

// The unit's lawn mower: out while the garden zone the unit stands in has an old bush, and only for a
// unit with free hands.
class UnitLawnMower : public engine::Component {
public:
    static constexpr int kMowingLayer = 6;

    engine::Event<IGardenBush&> OnStartCut;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> lawnMowerInstrument;
    engine::Ref<UnitStackHolder> unitStackHolder;

    bool Cutting() const { return cutting_; }

    void StartCutBush(IGardenBush& bush);
    void StopCutBush();
    // The unit has left the zone, or the zone was switched off.
    void PlayerExit(IGardenBushZone& zone);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitLawnMower::animator)
            .Field("lawnMowerInstrument", &UnitLawnMower::lawnMowerInstrument)
            .Field("unitStackHolder", &UnitLawnMower::unitStackHolder);
    }

private:
    void SetMowing(bool on);
    bool cutting_ = false;
};

// The mower's blade: cuts the old bushes it touches, a little every physics step.
class LawnMowerSaw : public engine::Component {
public:
    engine::Event<> OnCut;
    float cutPower = 1;

    void OnTriggerStay(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("cutPower", &LawnMowerSaw::cutPower);
    }
};

// Spins the blade a fixed step each frame.
class SawRotator : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 15;
    void Update() override;
};

}  // namespace game
