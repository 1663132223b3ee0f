#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UnitMovement;

// The one door through which boosters change a unit's speed: a timed boost locks out the permanent one.
class UnitMovementStatsRegulator : public engine::Component {
public:
    bool Boosted = false;

    float InitialSpeed() const;
    float CurrentSpeed() const;
    void SetInitialSpeed();
    void SetSpeed(float speed);
    void ActivateBoost(float speed);
    void DeactivateBoost();

    void Awake() override;

private:
    UnitMovement* movement() const;
    mutable engine::Ref<UnitMovement> movement_;
};

}  // namespace game
