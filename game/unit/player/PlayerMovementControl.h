#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/unit/movement/IMovementControl.h"

namespace engine {
class Camera;
}
namespace engine::di {
class Container;
}

namespace game {

class Joystick;
class UnitMovement;

// Steers the unit with the joystick, relative to the camera the player looks through: pushing up walks
// away from the camera. The unit always walks at full speed; the push only gives the direction.
class PlayerMovementControl : public engine::Component, public IMovementControl {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }

    // The direction on the ground for a joystick vector, through the given camera (none: screen up is +Z).
    static engine::Vector3 GroundDirection(const engine::Vector2& stick, const engine::Camera* camera);

    void OnDrag(const engine::Vector2& stick);
    void OnEnd();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The joystick is optional: an area built without the input module (tools, level checks) has a
    // player that simply is not steered.
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerMovementControl::Container_);
    }

    void Awake() override;

private:
    void Subscribe();
    engine::Camera* mainCamera();

    engine::di::Container* Container_ = nullptr;
    game::Joystick* Joystick_ = nullptr;
    engine::Ref<engine::Camera> mainCamera_;
    engine::Ref<UnitMovement> unitMovement_;
    bool enabled_ = false;
    bool started_ = false;
    engine::Connections connections_;
};

}  // namespace game
