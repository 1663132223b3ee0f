#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
}

namespace game {

// Walks the unit's character controller toward a direction with smoothing, plus gravity as a constant
// velocity. The player's joystick, the bots' agents and the elevator set the direction.
class UnitMovement : public engine::Component {
public:
    // Above this squared length a direction counts as walking.
    static constexpr float kStartThreshold = 0.001f;

    bool Moving = false;
    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;
    engine::Event<> Started;
    engine::Event<> Stopped;
    bool manualMove = false;
    float Speed = 0;
    float InitialSpeed = 0;
    float smoothness = 0.1f;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    void SetMovementDirection(const engine::Vector3& direction);
    void Move();

    engine::Vector3 Direction() const { return direction_; }
    engine::Vector3 TargetVelocity() const { return targetVelocity_; }
    engine::Vector3 SmoothedVelocity() const { return smoothedVelocity_; }
    // What the character controller really moved, without the smoothing's intent.
    engine::Vector3 Velocity() const;
    engine::CharacterController* characterController() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Speed", &UnitMovement::Speed)
            .Field("InitialSpeed", &UnitMovement::InitialSpeed)
            .Field("smoothness", &UnitMovement::smoothness)
            .Field("manualMove", &UnitMovement::manualMove);
    }

private:
    engine::Ref<engine::CharacterController> characterController_;
    engine::Vector3 direction_{0, 0, 0};
    engine::Vector3 targetVelocity_{0, 0, 0};
    engine::Vector3 smoothedVelocity_{0, 0, 0};
    engine::Vector3 currentVelocity_{0, 0, 0};
    bool enabled_ = false;
    bool reportedMissingController_ = false;
};

}  // namespace game
