#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// The shape a collider hands to the physics world, in the object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
};

// Base of every collider. A collider takes part in the physics world while it is enabled on an active
// object; switching it off drops its contacts without exit callbacks.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with: a Rigidbody on its object or on an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds of the shape.
    void GetBounds(Vector3& min, Vector3& max) const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const;

    virtual ColliderShape Shape() const = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &Collider::center_);
        r.Field("isTrigger", &Collider::isTrigger_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnEnabledChanged() override;
    // Fields changed: the world rebuilds the shape before its next use.
    void ShapeChanged();

    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    ColliderProxy* proxy_ = nullptr;

private:
    friend class PhysicsWorld;
    void Refresh();
};

}  // namespace engine
