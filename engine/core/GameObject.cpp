/*
 * Turns changes to objects and components into Awake, OnEnable and OnDisable calls. Attach does so
 * for a new component, SetEnabled for a single one, and SetActive for a whole subtree by way of
 * UpdateActiveInHierarchy. All three share the flags awoken_ and onEnableCalled_, which are set
 * before the callback runs, so a callback that re-enters this code does not trigger itself again.
 * The world is told of each activation before OnEnable and of each deactivation before OnDisable,
 * and the free Destroy functions hand their work to it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), life_(std::make_shared<ObjectLife>()) {}

GameObject::~GameObject() {
    life_->alive = false;
    // Members are destroyed after this body, so each component's token is marked dead before the
    // first component destructor runs.
    for (auto& c : components_) c->life_->alive = false;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent decides the world; the current one is used only for an object without a parent.
    World& world = parent ? parent->gameObject().world() : World::Current();
    auto owned = world.NewObject(std::move(name));
    GameObject* go = owned.release();
    world.Register(*go, parent);
    return go;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    world_.TagChanged();
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_.parent()) root = &root->transform_.parent()->gameObject();
    return root->scene_;
}

void GameObject::SetActive(bool active) {
    // Under an inactive parent only activeSelf_ changes; the object wakes later, when the parent's
    // own update reaches it.
    if (activeSelf_ == active || destroyed()) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyQueued_;
    // Children depend on this object only through activeInHierarchy_, so when that stays the same
    // the whole subtree can be left alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Awake and OnEnable per component, in order; a component added meanwhile is handled by Attach.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            // Callbacks may add components and make the vector reallocate; the loop therefore goes
            // by index, and the pointer to the component itself stays valid.
            Component* c = components_[i].get();
            if (c->destroyed() || c->destroyQueued_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Checked again because Awake may have disabled the component, deactivated the object
            // or already led to OnEnable through SetEnabled.
            if (c->enabled_ && activeInHierarchy_ && !c->onEnableCalled_) {
                c->onEnableCalled_ = true;
                world_.ComponentActivated(*c);
                c->OnEnable();
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Done for disabled components too, since StartCoroutine asks only for an active
            // object, not for enabled_.
            world_.routines().StopAll(c);
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                world_.ComponentDeactivated(*c);
                c->OnDisable();
            }
        }
    }
    // Passes the member rather than now: a callback above may have switched the object again, and
    // the children must get the latest state.
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_.UpdateActiveInHierarchy(activeInHierarchy_);
}

namespace {
unsigned long componentsChanges = 0;
}

// One counter serves all objects: a change on A gives 1, on B 2, on A again 3, so two objects
// never share a number other than the initial 0.
void GameObject::ComponentsChanged() { componentsVersion_ = ++componentsChanges; }
unsigned long GameObject::latestComponentsVersion() { return componentsChanges; }

Component* GameObject::Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& beforeAwake) {
    Component* c = component.get();
    // Owner and list entry are set before beforeAwake and Awake, so both can already reach the
    // object and its other components. On an inactive object Awake waits for
    // UpdateActiveInHierarchy.
    c->owner_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    world_.ComponentAdded(*c);
    if (beforeAwake) beforeAwake(*c);
    if (activeInHierarchy_ && !c->destroyed()) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed() && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            world_.ComponentActivated(*c);
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // Iterative preorder so deep hierarchies do not recurse through std::function.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skips the whole subtree: nothing below an inactive object is active in the hierarchy.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (!visit(*go)) return;
        auto& kids = go->transform_.children_;
        // Pushed in reverse because the stack pops the last one first: for children A and B, A and
        // all its descendants come before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->owner_);
    }
}

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed()) return;
    enabled_ = enabled;
    // Runs on every real change, even while the object is inactive and the callbacks below are
    // held back.
    OnEnabledChanged();
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        // Happens, for example, when an earlier component's Awake enables one that the loop in
        // UpdateActiveInHierarchy has not reached yet.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!onEnableCalled_ && enabled_) {
            onEnableCalled_ = true;
            owner_->world().ComponentActivated(*this);
            OnEnable();
        }
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        owner_->world().ComponentDeactivated(*this);
        OnDisable();
    }
}


RoutineHandle Component::StartCoroutine(Routine routine) {
    // An empty handle means nothing was started.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed()) return {};
    return owner_->world().routines().Start(std::move(routine), this);
}

void Component::StopAllCoroutines() {
    if (owner_) owner_->world().routines().StopAll(this);
}

void Destroy(GameObject* object) {
    if (object && !object->destroyed()) object->world().QueueDestroy(*object);
}
void Destroy(Component* component) {
    // The world is reached through the owner, so the component must be attached to an object.
    if (component && !component->destroyed()) component->gameObject().world().QueueDestroy(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object && !object->destroyed()) object->world().DestroyNow(*object);
}
void DestroyImmediate(Component* component) {
    if (component && !component->destroyed()) component->gameObject().world().DestroyNow(*component);
}

}  // namespace engine
