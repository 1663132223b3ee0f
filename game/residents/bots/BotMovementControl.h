#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/unit/movement/IMovementControl.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class UnitMovement;

// The bots' navigation control: the agent only steers, the unit's movement walks the body toward the
// agent's desired velocity and hands its real velocity and position back each frame.
class BotMovementControl : public engine::Component, public IMovementControl {
public:
    bool Enabled() const override { return enabled_; }
    void Enable() override;
    void Disable() override;

    // A destination set and not reached yet.
    bool HasDestination = false;
    // Once per destination, when the body has come to rest within the stopping distance.
    engine::Event<> OnReachedDestination;
    // The last destination was reached; every new destination clears it.
    bool ReachedDestination = false;

    // Ignored while the control is disabled: a standing bot stays standing. False too when the point is
    // off the mesh.
    bool SetDestination(const engine::Vector3& point);
    void SetStoppingDistance(float distance);
    void SetDefaultStoppingDistance() { SetStoppingDistance(0); }
    // The agent back onto where the body stands.
    void ResetPosition();
    engine::NavMeshAgent* agent() const { return agent_.Get(); }

    void Awake() override;
    void Start() override { Enable(); }
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<UnitMovement> movement_;
    bool enabled_ = false;
};

}  // namespace game
