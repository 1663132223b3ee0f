#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/abilities/boosters/Booster.h"

#include <memory>

namespace game {

class BuildingBoosterTimerView;
class IUIFactory;
class PlayerBuildingBooster;
class PlayerMovementBooster;
class Timer;
class UnitBuildingStatsRegulator;
class UnitMovementStatsRegulator;

// The timed building booster: for Duration seconds the unit builds and walks faster, with a countdown
// on the heads-up display and a boosted look. It multiplies whatever timings and speed the unit has
// when it starts, the permanent boosters' included, and hands back to them when it ends.
class BuildingBooster : public Booster {
public:
    template <class R>
    static void Reflect(R& r) {
        Booster::Reflect(r);
        r.Inject(&BuildingBooster::UIFactory)
            .Field("boosterView", &BuildingBooster::boosterView)
            .Field("boosterTrail", &BuildingBooster::boosterTrail)
            .Field("defaultView", &BuildingBooster::defaultView)
            .Field("buildingStatsRegulator", &BuildingBooster::buildingStatsRegulator)
            .Field("buildingBooster", &BuildingBooster::buildingBooster)
            .Field("movementStatsRegulator", &BuildingBooster::movementStatsRegulator)
            .Field("movementBooster", &BuildingBooster::movementBooster)
            .Field("Duration", &BuildingBooster::Duration)
            .Field("MovementMultiplier", &BuildingBooster::MovementMultiplier)
            .Field("MovementLimit", &BuildingBooster::MovementLimit)
            .Field("BuildingCooldownMultiplier", &BuildingBooster::BuildingCooldownMultiplier)
            .Field("BuildingCooldownInMotionMultiplier", &BuildingBooster::BuildingCooldownInMotionMultiplier)
            .Field("DelayAfterBuildingAnimationMultiplier", &BuildingBooster::DelayAfterBuildingAnimationMultiplier);
    }

    IUIFactory* UIFactory = nullptr;
    engine::Ref<engine::GameObject> boosterView;
    engine::Ref<engine::GameObject> boosterTrail;
    engine::Ref<engine::GameObject> defaultView;
    engine::Ref<UnitBuildingStatsRegulator> buildingStatsRegulator;
    engine::Ref<PlayerBuildingBooster> buildingBooster;
    engine::Ref<UnitMovementStatsRegulator> movementStatsRegulator;
    engine::Ref<PlayerMovementBooster> movementBooster;
    float Duration = 0;
    float MovementMultiplier = 1;
    // No boost takes the unit faster than this.
    float MovementLimit = 3.8f;
    float BuildingCooldownMultiplier = 1;
    float BuildingCooldownInMotionMultiplier = 1;
    float DelayAfterBuildingAnimationMultiplier = 1;

    // The values the running boost started from.
    float initialCooldown = 0;
    float initialCooldownInMotion = 0;
    float initialDelayAfterBuildingAnimation = 0;
    float initialMovementSpeed = 0;

    void Activate() override;
    void Deactivate() override;
    // The seconds the running boost has left; 0 when none runs.
    float TimeLeft() const;

    void OnDestroy() override;

private:
    void ShowLook(bool boosted);

    std::shared_ptr<Timer> timer_;
    engine::Ref<BuildingBoosterTimerView> view_;
};

}  // namespace game
