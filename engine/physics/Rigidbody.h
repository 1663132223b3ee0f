#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body. Its shape is the first solid collider on its own object; other colliders on the
// object and its children move with it. Kinematic bodies follow their transform (tweens move them);
// dynamic ones write their pose back to it after each step.
class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body now (and its transform), as a teleport.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void MovePosition(const Vector3& p) { SetPosition(p); }
    void MoveRotation(const Quaternion& q) { SetRotation(q); }

    // Forces (Force, Acceleration) act over the next step; impulses change the velocity now.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from position with force x (1 - distance / radius), nothing beyond the radius; a radius
    // of 0 applies the full force at any distance. upwardsModifier lowers the centre for the direction.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mass", &Rigidbody::mass_);
        r.Field("drag", &Rigidbody::drag_);
        r.Field("angularDrag", &Rigidbody::angularDrag_);
        r.Field("useGravity", &Rigidbody::useGravity_);
        r.Field("isKinematic", &Rigidbody::isKinematic_);
        r.Field("freezeRotation", &Rigidbody::freezeRotation_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld& Physics() const;
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;

    PhysicsWorld* physics_ = nullptr;
    BodyProxy* proxy_ = nullptr;
    // Kept for a body that is not built yet (set before its first step).
    Vector3 pendingVelocity_{0, 0, 0};
    Vector3 pendingAngularVelocity_{0, 0, 0};
    bool sleepRequested_ = false;
};

}  // namespace engine
