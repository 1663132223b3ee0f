#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "game/abilities/holding/HoldableEvent.h"

#include <cstdint>
#include <vector>

namespace engine {
class BoxCollider;
class CharacterJoint;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class JointableHolder;
class JointableConnection;
class JointableCollisionTrigger;

struct JointSettings {
    // Where the joint holds the object, in the object's own space.
    engine::Vector3 Anchor{0, 0, 0};

    template <class R>
    static void Reflect(R& r) {
        r.Field("Anchor", &JointSettings::Anchor);
    }
};

// An object that hangs on a joint from a holder's connection: dynamic and on the holder's layer while
// connected, kinematic on its own layer while free.
class Jointable : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;

    JointableHolder* Holder() const { return holder_.Get(); }
    // The last connection; it stays after a disconnect or a return.
    JointableConnection* Connection() const { return connection_.Get(); }
    engine::Vector3 startPosition() const { return startPosition_; }
    engine::Quaternion startRotation() const { return startRotation_; }

    void Connect(JointableHolder& holder, JointableConnection& connection);
    void Disconnect();
    void Return();
    // Back to where it was connected (where it was created when never connected).
    void PlaceAtStart();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rigidbody", &Jointable::rigidbody);
    }

private:
    void SetKinematic(bool kinematic);

    engine::Ref<JointableHolder> holder_;
    engine::Ref<JointableConnection> connection_;
    int initialLayer_ = 0;
    engine::Vector3 startPosition_{0, 0, 0};
    engine::Quaternion startRotation_{1, 0, 0, 0};
};

// One free place of a jointable holder, with the body the joint hangs from.
class JointableConnection : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> jointablePlace;

    Jointable* GetJointable() const { return jointable_.Get(); }

    void Connect(Jointable& jointable, JointableHolder& holder);
    void Return();
    void Disconnect();

    template <class R>
    static void Reflect(R& r) {
        r.Field("body", &JointableConnection::body).Field("jointablePlace", &JointableConnection::jointablePlace);
    }

private:
    engine::Ref<Jointable> jointable_;
    engine::Ref<engine::CharacterJoint> joint_;
};

// Hangs each jointable that touches it on its first free connection.
class JointableHolder : public engine::Component {
public:
    std::uint32_t JointableLayer = 0;
    game::JointSettings JointSettings;
    std::vector<engine::Ref<JointableConnection>> connections;
    engine::Ref<JointableCollisionTrigger> collisionTrigger;

    void FindConnections();

    void Awake() override;
    void OnDestroy() override { entered_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("JointableLayer", &JointableHolder::JointableLayer)
            .Field("JointSettings", &JointableHolder::JointSettings)
            .Field("connections", &JointableHolder::connections)
            .Field("collisionTrigger", &JointableHolder::collisionTrigger);
        r.Method("FindConnections", &JointableHolder::FindConnections);
    }

private:
    void OnEnter(Jointable& jointable);
    engine::Connection entered_;
};

class JointableDropZone : public engine::Component {
public:
    JointableEvent JointableDropped;
    engine::Ref<JointableCollisionTrigger> collisionTrigger;

    void Start() override;
    void OnDestroy() override { entered_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("JointableDropped", &JointableDropZone::JointableDropped)
            .Field("\u0441ollisionTrigger", &JointableDropZone::collisionTrigger)
            .Field("collisionTrigger", &JointableDropZone::collisionTrigger);
    }

private:
    engine::Connection entered_;
};

class JointableReturnZone : public engine::Component {
public:
    std::vector<engine::Ref<Jointable>> jointables;

    void AddJointable(Jointable& jointable);
    void RemoveJointable(Jointable& jointable);
    void FindJointable();

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("jointables", &JointableReturnZone::jointables);
        r.Method("FindJointable", &JointableReturnZone::FindJointable);
    }

private:
    engine::Ref<engine::BoxCollider> allowedZone_;
    std::vector<engine::Ref<Jointable>> jointablesToRemove_;
};

// Draws a wire between two points.
class WirePlaceholder : public engine::Component {
public:
    engine::Ref<engine::GameObject> from;
    engine::Ref<engine::GameObject> to;

    void Awake() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("from", &WirePlaceholder::from).Field("to", &WirePlaceholder::to);
    }

private:
    engine::Ref<engine::LineRenderer> line_;
};

}  // namespace game
