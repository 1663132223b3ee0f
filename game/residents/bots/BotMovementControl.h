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
    engine::Event<> OnReachedDestination;

    bool Enabled() const override { return enabled_; }
    void Enable() override;
    void Disable() override;
    // Walks to a point of the mesh; OnReachedDestination follows once on arrival.
    bool SetDestination(const engine::Vector3& point);
    engine::NavMeshAgent* agent() const { return agent_.Get(); }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<UnitMovement> movement_;
    bool enabled_ = false;
    int reportedVersion_ = -1;
};

}  // namespace game
