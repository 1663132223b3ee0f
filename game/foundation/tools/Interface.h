#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

// A serialised reference to a scene object, read as an interface it implements.
class InterfaceField {
public:
    engine::Ref<engine::Component> value;
};

template <class T>
class Interface : public InterfaceField {
public:
    // Null when nothing is set, the object is gone, or it does not implement T.
    T* Item() const { return dynamic_cast<T*>(value.Get()); }
    // Stores the item if it is a scene object, else nothing.
    void SetItem(T* item) { value = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(item)); }
    operator T*() const { return Item(); }
    T* operator->() const { return Item(); }

    void TrySetFromObject(std::nullptr_t) { value.Reset(); }
    // A component implementing T is stored; any other component leaves the reference as it was.
    void TrySetFromObject(engine::Component* component) {
        if (!component) return value.Reset();
        if (dynamic_cast<T*>(component)) value = engine::Ref<engine::Component>(component);
    }
    // An object stores its first component implementing T, or none.
    void TrySetFromObject(engine::GameObject* object) {
        if (!object) return value.Reset();
        SetFromGameObject(*object);
    }
    bool CanBeSetFromObject(const engine::Component* component) const { return dynamic_cast<const T*>(component); }
    bool CanBeSetFromObject(const engine::GameObject*) const { return true; }
    void SetFromGameObject(engine::GameObject& object) { value = engine::Ref<engine::Component>(FirstOn(object)); }

    static engine::Component* FirstOn(const engine::GameObject& object) {
        for (auto& c : object.components())
            if (dynamic_cast<T*>(c.get())) return c.get();
        return nullptr;
    }
};

}  // namespace game

// {"ref": id} naming a component that implements T, or an object whose first such component is taken.
template <class T>
struct engine::Codec<game::Interface<T>> {
    static bool Read(const Json& j, game::Interface<T>& out, LoadContext& ctx) {
        if (j.is_null()) return out.value.Reset(), true;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) {
            ctx.Error("expected a reference {\"ref\": id}");
            return false;
        }
        int id = j["ref"].get<int>();
        std::string field = ctx.field;
        ctx.deferred.push_back([&out, id, field, &ctx] {
            engine::Component* found = nullptr;
            if (ctx.resolveComponent)
                if (auto* c = ctx.resolveComponent(id); c && dynamic_cast<T*>(c)) found = c;
            if (!found && ctx.resolveObject)
                if (auto* go = ctx.resolveObject(id)) found = game::Interface<T>::FirstOn(*go);
            if (!found) {
                ctx.field = field;
                ctx.Error("reference " + std::to_string(id) + " does not implement " + typeid(T).name());
            }
            out.value = engine::Ref<engine::Component>(found);
        });
        return true;
    }
    static Json Write(const game::Interface<T>&) { return nullptr; }
};
