/*
 * Declares the swimmer's states, the animator settings they use and the limit that parts idling
 * from moving. The state goes back to None whenever the component is enabled, so the speed check
 * rests until a pool trigger is entered.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

#include <map>
#include <string>

namespace game {

// Swimming in the pool: the swimming layer while in the water, and the idle or moving stroke by speed.
class UnitSwimming : public engine::Component {
public:
    enum class SwimState { None = 0, Idle = 1, Move = 2 };

    // Compared with the squared speed, so the stroke changes at a speed of about 0.71, the square
    // root of 0.5.
    static constexpr float speedLimitForMoveAnimation = 0.5f;
    static constexpr int swimmingLayerNumber = 3;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> characterController;
    // None has no entry, and at() throws for a missing key, so Switch may be given only Idle or
    // Move.
    const std::map<SwimState, std::string> animations{{SwimState::Idle, "SwimIdle"}, {SwimState::Move, "SwimMove"}};

    SwimState State() const { return swimState_; }

    void Awake() override;
    void OnEnable() override { swimState_ = SwimState::None; }
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitSwimming::animator).Field("characterController", &UnitSwimming::characterController);
    }

private:
    void Switch(SwimState state);
    SwimState swimState_ = SwimState::None;
};

}  // namespace game
