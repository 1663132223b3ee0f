#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class RoutineHandle;
class Routine;
struct TypeInfoBase;
struct ComponentTypeRecord;

// Behaviour attached to a scene object. The engine calls the hooks below; a component overrides the
// ones it needs. A component added to an object that is not yet active in the hierarchy gets Awake on
// the object's first activation.
class Component {
public:
    Component() : life_(std::make_shared<ObjectLife>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !life_->alive; }

    // The registered type of this component (null for types that were never registered).
    const TypeInfoBase* typeInfo() const;

    // Runs a routine hosted by this component: it stops when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopAllCoroutines();

    const std::shared_ptr<ObjectLife>& LifeToken() const { return life_; }

    // Notes that c was made as a T. A type that overrides none of Update, FixedUpdate and LateUpdate stays out of
    // the frame loop's walk, so thousands of colliders and renderers cost nothing per frame. Components made
    // without it are walked. Likewise a type that does not override OnTriggerStay is not told of pairs that
    // stay, so an object at rest in a trigger costs no delivery per step.
    template <class T>
    static void MadeAs(Component& c);
    bool hearsTriggerStay() const { return hearsTriggerStay_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    // Called when the enabled flag changes for components that track it themselves (colliders).
    virtual void OnEnabledChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyQueued_ = false;
    bool frameHooks_ = true;
    bool hearsTriggerStay_ = true;
    int updateSlot_ = -1;
    ComponentTypeRecord* typeRecord_ = nullptr;  // set while the world indexes it
    unsigned long attachOrder_ = 0;
};

// Whether T, or a base between it and Component, declares a per-frame hook. Private or ambiguous hooks count.
template <class T>
constexpr bool HasFrameHooks() {
    if constexpr (requires { &T::Update; &T::FixedUpdate; &T::LateUpdate; }) {
        using Hook = void (Component::*)();
        return !std::is_same_v<decltype(&T::Update), Hook> || !std::is_same_v<decltype(&T::FixedUpdate), Hook> ||
               !std::is_same_v<decltype(&T::LateUpdate), Hook>;
    } else {
        return true;
    }
}

// Whether T, or a base between it and Component, overrides OnTriggerStay.
template <class T>
constexpr bool HearsTriggerStay() {
    if constexpr (requires { &T::OnTriggerStay; })
        return !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
    else
        return true;
}

template <class T>
void Component::MadeAs(Component& c) {
    c.frameHooks_ = HasFrameHooks<T>();
    c.hearsTriggerStay_ = HearsTriggerStay<T>();
}

}  // namespace engine
