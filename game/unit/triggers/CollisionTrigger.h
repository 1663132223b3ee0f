#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

// Turns trigger contacts of its object into typed events: a collider entering or leaving is reported when
// its own object (not a parent or child) carries a T, which may be a component class or an interface.
// Stateless: two colliders of one object give two events, and nothing is kept for late subscribers.
template <class T>
class CollisionTrigger : public engine::Component {
public:
    engine::Event<T&> OnEnter;
    engine::Event<T&> OnExit;

    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    void OnTriggerExit(engine::Collider& other) override { Exit(other); }

protected:
    // Overrides call the base handler.
    virtual void Enter(engine::Collider& other) {
        if (OnEnter.ListenerCount() == 0) return;
        if (T* found = other.gameObject().GetComponent<T>()) OnEnter.Invoke(*found);
    }
    virtual void Exit(engine::Collider& other) {
        if (OnExit.ListenerCount() == 0) return;
        if (T* found = other.gameObject().GetComponent<T>()) OnExit.Invoke(*found);
    }
};

// The same over solid contacts: the other party of a contact that begins or ends.
template <class T>
class ColliderTrigger : public engine::Component, public engine::ICollisionExitHandler {
public:
    engine::Event<T&> OnEnter;
    engine::Event<T&> OnExit;

    void OnCollisionEnter(const engine::Collision& collision) override { BeginContact(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { EndContact(collision); }

protected:
    virtual void BeginContact(const engine::Collision& collision) {
        if (OnEnter.ListenerCount() == 0 || !collision.gameObject) return;
        if (T* found = collision.gameObject->GetComponent<T>()) OnEnter.Invoke(*found);
    }
    virtual void EndContact(const engine::Collision& collision) {
        if (OnExit.ListenerCount() == 0 || !collision.gameObject) return;
        if (T* found = collision.gameObject->GetComponent<T>()) OnExit.Invoke(*found);
    }
};

}  // namespace game
