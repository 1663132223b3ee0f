#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

// A named node of a scene with a transform and an ordered list of components. The world owns every
// object; everything else refers to objects through Ref.
class GameObject {
public:
    // Creates an object in the current world: under parent, or as a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        transform_.NotifyObservers();
    }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool destroyed() const { return !life_->alive; }

    // Adds a component; beforeAwake runs first (injection), then Awake and OnEnable if the object is
    // active in the hierarchy.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        Component::MadeAs<T>(*c);
        T* raw = c.get();
        Attach(std::move(c), {});
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component,
                            const std::function<void(Component&)>& beforeAwake = {}) {
        return Attach(std::move(component), beforeAwake);
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    // Self first, then descendants in hierarchy order. Inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed, to a number no object had before: what is worked out
    // from the components can be kept while it stays.
    unsigned long componentsVersion() const { return componentsVersion_; }
    // The newest of those numbers, over every object: what is worked out from many objects' components can be
    // kept while it stays.
    static unsigned long latestComponentsVersion();
    const std::shared_ptr<ObjectLife>& LifeToken() const { return life_; }

    // Visits this object and its descendants in hierarchy order until visit returns false.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Scene;
    GameObject(World& world, std::string name);
    Component* Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& beforeAwake);
    void UpdateActiveInHierarchy(bool parentActive);
    void ComponentsChanged();

    World& world_;
    std::string name_;
    std::string tag_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    unsigned long componentsVersion_ = 0;
    std::shared_ptr<ObjectLife> life_;
    Scene* scene_ = nullptr;  // set on roots; children take their root's
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    int layer_ = 0;
    unsigned long creationIndex_ = 0;
    size_t rootSlot_ = 0;
};

// Deferred to the end of the frame, like everything the game destroys.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
