#pragma once

#include "engine/di/Container.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine::di {

// What creating a T hands back: a component belongs to its scene (a plain pointer); any other object
// belongs to whoever asked for it.
template <class T>
using Created = std::conditional_t<std::is_base_of_v<Component, T>, T*, std::unique_ptr<T>>;

// Creates T objects from parameters; an id-keyed factory is one whose parameter is the id
// (`IFactory<Particle, ParticleId>`). Game factories implement it and are bound under it.
template <class T, class... P>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual Created<T> Create(P... params) = 0;
};

// The container's ready-made factory. Without a method it makes a T through the container with the
// parameters offered as extra arguments (so T receives them through inject points, or reads them in
// its `T(Container&)` constructor); a component T is added to a new object of its own.
template <class T, class... P>
class Factory : public IFactory<T, P...> {
public:
    using Method = std::function<Created<T>(P...)>;
    explicit Factory(Container& container, Method method = {})
        : container_(container), method_(std::move(method)) {}

    Created<T> Create(P... params) override {
        if (method_) return method_(params...);
        auto extras = ExtraArgs::Of(params...);
        if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* go = GameObject::Create(TypeName<T>());
            return container_.InstantiateComponent<T>(*go, extras);
        } else {
            return container_.Instantiate<T>(extras);
        }
    }

private:
    Container& container_;
    Method method_;
};

// Binds Factory<T, P...> as a single under itself and IFactory<T, P...>.
template <class T, class... P>
Factory<T, P...>& BindFactory(Container& container, typename Factory<T, P...>::Method method = {}) {
    auto factory = std::make_shared<Factory<T, P...>>(container, std::move(method));
    auto& ref = *factory;
    container.BindInterfacesAndSelfTo<Factory<T, P...>, IFactory<T, P...>>().FromInstance(std::move(factory));
    return ref;
}

// A factory of component T that instantiates a template through the container, under no parent.
template <class T, class... P>
Factory<T, P...>& BindFactoryFromPrefab(Container& container, std::string path) {
    static_assert(std::is_base_of_v<Component, T>);
    Container* c = &container;
    return BindFactory<T, P...>(container, [c, path = std::move(path)](P...) -> T* {
        return c->InstantiatePrefabForComponent<T>(path);
    });
}

}  // namespace engine::di
