#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/animations/MoveUpDownAnimation.h"
#include "game/residents/resident/ResidentStateMachine.h"

#include <string>

namespace game {


// A resident's visit to the pool: it lies on its sunbed, takes a ring, swims to a free spot, floats a
// while, leaves the ring there and swims out. Without a ring it complains a few times and leaves dry.
class SwimmingPoolActivity : public ActivityState<SwimmingPoolActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delayBetweenEmotions", &SwimmingPoolActivity::delayBetweenEmotions)
            .Field("takeCircleAttempts", &SwimmingPoolActivity::takeCircleAttempts)
            .Field("lyingRange", &SwimmingPoolActivity::lyingRange)
            .Field("swimmingRange", &SwimmingPoolActivity::swimmingRange)
            .Field("swimmingOffset", &SwimmingPoolActivity::swimmingOffset)
            .Field("lyingAnimator", &SwimmingPoolActivity::lyingAnimator)
            .Field("swimmingAnimator", &SwimmingPoolActivity::swimmingAnimator)
            .Field("idleAnimator", &SwimmingPoolActivity::idleAnimator)
            .Field("moveUpDownAnimation", &SwimmingPoolActivity::moveUpDownAnimation)
            .Field("swimmingCircleInitial", &SwimmingPoolActivity::swimmingCircleInitial)
            .Field("swimmingCircleWhileChill", &SwimmingPoolActivity::swimmingCircleWhileChill);
    }

    static constexpr const char* swimmingIdleParameter = "Idle";
    static constexpr const char* swimmingMovementParameter = "Movement";

    void FindReferences() override;
    void Enter() override;
    void Exit() override;
    void OnDestroy() override { linkFinished_.Disconnect(); }

    float delayBetweenEmotions = 1;
    int takeCircleAttempts = 5;
    engine::Vector2 lyingRange{2, 4};
    engine::Vector2 swimmingRange{3, 5};
    engine::Vector3 swimmingOffset{0, 0, 0};
    std::string lyingAnimator;
    std::string swimmingAnimator;
    std::string idleAnimator;
    engine::Ref<MoveUpDownAnimation> moveUpDownAnimation;
    engine::Ref<engine::GameObject> swimmingCircleInitial;
    engine::Ref<engine::GameObject> swimmingCircleWhileChill;

    bool CircleEquipped() const { return circleEquipped_; }

private:
    engine::Routine Visit();
    void SetController(const std::string& controller);
    void Trigger(const char* parameter);
    void Place(const engine::Vector3& at);
    void EnableAgentAt(const engine::Vector3& at);
    // No free spot in the water: the ring goes back, the props away, and the resident leaves.
    void GiveUp();

    engine::NavMeshLinkMover* agentLinkMover_ = nullptr;
    engine::Ref<SwimmingCircle> swimmingCircle_;
    bool circleEquipped_ = false;
    engine::RoutineHandle routine_;
    engine::Connection linkFinished_;
};

class SwimmingPoolEquipment : public ActivityEquipmentFor<SwimmingPoolActivity> {};

}  // namespace game
