#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshSettings.h"

#include <limits>

namespace engine {

class NavMeshWorld;
class NavMeshLinkMover;

// A character on the navigation mesh, steered by the crowd. With updatePosition on it moves its own
// transform; with it off it only steers: the body moves itself and hands back its real velocity
// (SetVelocity) and position (SetNextPosition) each frame.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // degrees per second, when it turns its own transform
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    // 0 is the most important, 99 the least: the less important agent gives way.
    int avoidancePriority = 50;
    bool updatePosition = true;
    bool updateRotation = true;

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const { return crossing_; }
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    Vector3 destination() const { return destination_; }
    // Along the path to its end; infinity while a path is pending, 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    Vector3 nextPosition() const;
    // Bumps on every SetDestination, so a listener can tell one arrival from the next.
    int destinationVersion() const { return destinationVersion_; }

    // Plans the whole path now (unless the mesh under it is being rebuilt this frame: then the path is
    // pending until the rebuild). False, with a log line, when the destination is off the mesh.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Moves the agent to the nearest point of the mesh, dropping its path.
    bool Warp(const Vector3& position);
    void SetVelocity(const Vector3& v);
    void SetNextPosition(const Vector3& p);
    void SetSpeed(float v);
    void SetAcceleration(float v);
    void SetRadius(float v);
    void SetHeight(float v);
    void SetAvoidancePriority(int v);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &NavMeshAgent::speed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
            .Field("updatePosition", &NavMeshAgent::updatePosition)
            .Field("updateRotation", &NavMeshAgent::updateRotation);
    }

private:
    friend class NavMeshWorld;
    void PushParams();
    NavMeshWorld* nav_ = nullptr;  // set while registered
    int crowdIndex_ = -1;          // -1 while off the mesh or waiting for it
    bool waiting_ = false;         // enabled before the mesh under it was built
    bool wantsPath_ = false;       // a destination is set (or pending)
    bool requestPending_ = false;  // SetDestination deferred to the next rebuild
    unsigned long waitsFor_ = 0;   // while waiting or pending: the last change to the mesh marked before
    bool arrived_ = false;
    bool standing_ = false;  // held still in the crowd, with the standing parameters
    bool closing_ = false;   // a few radii from its end, walking without keeping apart from the others
    // Held up: its way shut by one who stands, it stands too, waiting, its path kept to be planned again.
    bool heldUp_ = false;
    float shutFor_ = 0;             // seconds it has had one who stands in its way (0: none now)
    float heldUpFor_ = 0;           // seconds it has waited
    unsigned long heldUpOrder_ = 0;  // when it began to wait: it waits only on those that stand or waited first
    float heldUpLeft_ = 0;          // its remaining distance when its way was first shut, then when it began to wait
    Vector3 heldUpAhead_{0, 0, 0};  // the way it was headed then, flat
    bool crossing_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_{0, 0, 0};
    Vector3 steerTarget_{0, 0, 0};  // the reachable end of the path
    Vector3 givenVelocity_{0, 0, 0};
    Vector3 previousPosition_{0, 0, 0};
    int destinationVersion_ = 0;
    // Link crossing.
    Vector3 linkStart_{0, 0, 0}, linkEnd_{0, 0, 0};
    float linkTime_ = 0, linkDuration_ = 0, linkHeight_ = 0;
};

}  // namespace engine
