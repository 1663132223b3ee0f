#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UnitBuilding;

// The one door through which boosters change a unit's building timings: a timed boost locks out the
// permanent one until it ends.
class UnitBuildingStatsRegulator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &UnitBuildingStatsRegulator::unitBuilding);
    }

    bool Boosted = false;
    float lastBoostedDelayAfterAnimation = 0;
    float lastBoostedCooldown = 0;
    float lastCooldownInMotion = 0;
    engine::Ref<UnitBuilding> unitBuilding;

    float InitialDelayAfterAnimation() const;
    float InitialCooldown() const;
    float InitialCooldownInMotion() const;
    float CurrentDelayAfterAnimation() const;
    float CurrentCooldown() const;
    float CurrentCooldownInMotion() const;

    // Ignored during a timed boost unless told to ignore it.
    void SetStats(float delayAfterAnimation, float cooldown, float cooldownInMotion, bool ignoreBoost = false);
    void SetInitialStats();
    void ActivateBoost(float delayAfterAnimation, float cooldown, float cooldownInMotion);
    void DeactivateBoost();
    // Puts the timed boost's values back after something wrote over them.
    void ReturnBoostedValues();

    void Awake() override;

private:
    UnitBuilding* building() const;
    float Read(float UnitBuilding::*field) const;
    void Write(float delayAfterAnimation, float cooldown, float cooldownInMotion);
};

}  // namespace game
