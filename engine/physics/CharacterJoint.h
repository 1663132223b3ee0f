#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointProxy;

// Hangs this object's Rigidbody from a point: anchor is in this object's local space, and the joint holds it
// where it was on connectedBody (or in the world when there is none) when the joint was made. Swing is
// free; the body hangs like a pendulum.
class CharacterJoint : public Component {
public:
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    bool isConnected() const { return proxy_ != nullptr; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("anchor", &CharacterJoint::anchor_);
        r.Field("connectedBody", &CharacterJoint::connectedBody_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Changed();
    Vector3 anchor_{0, 0, 0};
    Ref<Rigidbody> connectedBody_;
    PhysicsWorld* physics_ = nullptr;
    JointProxy* proxy_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
