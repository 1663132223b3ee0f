/*
 * Keeps an enabled joint registered with the world's PhysicsWorld and removes it on disable or
 * destroy. Setters store the value and mark the joint dirty there.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

static const ComponentRegistration<CharacterJoint> STOREYLINE_UNIQUE_NAME(registration)("CharacterJoint");

void CharacterJoint::Changed() {
    // Without a physics world the new value is just stored.
    if (physics_) physics_->MarkDirty(*this);
}

void CharacterJoint::SetAnchor(const Vector3& a) {
    anchor_ = a;
    Changed();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void CharacterJoint::OnEnable() {
    // The check keeps a repeated enable from registering the joint twice.
    if (!registered_) gameObject().world().Service<PhysicsWorld>().Register(*this);
}
void CharacterJoint::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}
void CharacterJoint::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
