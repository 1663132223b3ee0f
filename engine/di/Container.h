#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace engine::di {

class Container;

// How the container makes an object of class T (services, commands, factories' products):
//  - if T has a constructor taking `engine::di::Container&`, that one is used (it may Resolve what it
//    needs right there, extra arguments included);
//  - otherwise T's default constructor is used.
// In both cases the pointer members T lists with `r.Inject(&T::member_)` in its `Reflect` function (the
// same reflection components use) are then set. Components are never constructed by the container
// directly: they are added to an object, and injected before their Awake.

// A programming error in the bindings: a type nobody bound, two bindings where one is needed, a cycle.
class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Objects offered to one creation on top of the bindings (the fired signal for a command, a factory's
// parameters). Matched by exact type; they win over bindings. Only the object being created sees them,
// not the dependencies it makes in turn.
class ExtraArgs {
public:
    ExtraArgs() = default;
    template <class... T>
    static ExtraArgs Of(T&... values) {
        ExtraArgs a;
        (a.Add(values), ...);
        return a;
    }
    template <class T>
    ExtraArgs& Add(T& value) {
        return AddRaw(std::type_index(typeid(std::remove_cv_t<T>)),
                      const_cast<void*>(static_cast<const void*>(&value)));
    }
    ExtraArgs& AddRaw(std::type_index type, void* value) {
        items_.emplace_back(type, value);
        return *this;
    }
    void* Find(std::type_index type) const {
        for (auto& [t, v] : items_)
            if (t == type) return v;
        return nullptr;
    }
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::pair<std::type_index, void*>> items_;
};

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

struct Binding {
    enum class Scope { Unset, Transient, Single };
    // Each contract with the cast from a pointer to the concrete object to a pointer to the contract.
    std::vector<std::pair<std::type_index, void* (*)(void*)>> contracts;
    std::type_index concrete = std::type_index(typeid(void));
    std::string concreteName;
    Scope scope = Scope::Unset;
    bool nonLazy = false;
    // Shared per concrete type across bindings (a plain AsSingle of a type made by the container).
    bool sharedSingle = false;
    std::function<std::shared_ptr<void>(Container&)> create;  // a pointer to the concrete object
    std::shared_ptr<void> instance;                            // singles, once made
    IInitializable* (*asInitializable)(void*) = nullptr;
    ITickable* (*asTickable)(void*) = nullptr;
    ILateTickable* (*asLateTickable)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;
    Component* (*asComponent)(void*) = nullptr;  // component classes: singles outlive scene switches
};

template <class From, class To>
void* CastTo(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}
template <class From, class To>
To* CastToTyped(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

}  // namespace detail

template <class C, class... Contracts>
class Binder;

class Container : public IInjector {
public:
    // The world whose frames tick the ITickable and ILateTickable services; null for the current world
    // at Start (or none, when no world exists: then Tick and LateTick are called by hand).
    explicit Container(World* world = nullptr);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Bindings. A component single the container makes (on a new object or from a template) lives as long as
    // the container: its object is kept across scene loads.
    // `Bind<IFoo>().To<Foo>().AsSingle()`, `Bind<Foo>().AsSingle()`,
    // `BindInterfacesTo<Foo, IFoo, IBar>().AsSingle()`, `BindInterfacesAndSelfTo<Foo, IFoo>().AsSingle()`.
    // A binding without a scope is transient; an instance is single.
    template <class First, class... Rest>
    Binder<First, First, Rest...> Bind();
    template <class C, class... Interfaces>
    Binder<C, Interfaces...> BindInterfacesTo();
    template <class C, class... Interfaces>
    Binder<C, C, Interfaces...> BindInterfacesAndSelfTo();
    // A ready object under its own type (not owned; it must outlive the container).
    template <class T>
    void BindInstance(T& instance);
    // A ready object under its own type, owned with the container.
    template <class T>
    void BindInstance(std::shared_ptr<T> instance);

    template <class T>
    bool HasBinding() const {
        return HasBindingRaw(std::type_index(typeid(T)));
    }
    bool HasBindingRaw(std::type_index type) const;

    // Resolving. A missing binding throws BindingError naming the type (and what was being made).
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), typeid(T).name(), false));
    }
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), typeid(T).name(), true));
    }
    // Every object bound under T, in binding order.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> out;
        for (void* p : ResolveAllRaw(std::type_index(typeid(T)))) out.push_back(static_cast<T*>(p));
        return out;
    }
    // The dependency of one inject point; extras first, then bindings. Throws when optional is false
    // and nothing is bound.
    void* ResolveRaw(std::type_index type, const char* mangledName, bool optional);
    std::vector<void*> ResolveAllRaw(std::type_index type);

    // Makes a new, unbound object owned by the caller, with its dependencies (see the top of this file).
    template <class T>
    std::unique_ptr<T> Instantiate(const ExtraArgs& extras = {});

    // Sets the reflected inject points of an existing object.
    template <class T>
    void Inject(T& object, const ExtraArgs& extras = {});
    // IInjector: a component's inject points, from its registered type; used before its Awake.
    void Inject(Component& component) override;
    // Every component of an object and its descendants, inactive ones included.
    void InjectGameObject(GameObject& object);

    // Adds a component to an object, injected before its Awake.
    template <class T>
    T* InstantiateComponent(GameObject& object, const ExtraArgs& extras = {});
    // A new object named after T, as a root of the active scene, with a new T on it.
    template <class T>
    T* InstantiateComponentOnNewGameObject(const std::string& name = {});
    // Builds a template with every component injected before Awake; null (and the engine's error
    // line) when the template is missing or broken.
    GameObject* InstantiatePrefab(const std::string& path, Transform* parent = nullptr);
    // The template's first T (self, then children, inactive included); throws when it has none.
    template <class T>
    T* InstantiatePrefabForComponent(const std::string& path, Transform* parent = nullptr);

    // Creates the eager objects (non-lazy bindings and singles with a lifecycle interface) in binding
    // order, then initialises the new IInitializable services in binding order, and hooks ticking into
    // the world. Calling it again handles the bindings added since.
    void Start();
    bool started() const { return started_; }
    void Tick();
    void LateTick();
    // Runs IDisposable services in reverse binding order, once. The destructor calls it.
    void Dispose();

    // Used by Binder.
    detail::Binding& BindingAt(size_t index) { return bindings_[index]; }
    size_t AddBinding(detail::Binding binding);

private:
    void* Get(size_t index);  // an object of the binding (created as needed)
    void* GetAs(size_t index, std::type_index contract);
    std::shared_ptr<void> Create(size_t index);
    void Own(std::shared_ptr<void> object) { owned_.push_back(std::move(object)); }
    void InjectPoints(void* object, const std::vector<InjectPoint>& points);
    void InjectRegistered(Component& component);
    std::string CreationPath() const;

    struct Frame {
        const ExtraArgs* extras;
        std::string what;
    };
    void PushFrame(const ExtraArgs* extras, std::string what) { frames_.push_back({extras, std::move(what)}); }
    void PopFrame() { frames_.pop_back(); }
    struct FrameGuard {
        Container& c;
        FrameGuard(Container& container, const ExtraArgs* extras, std::string what) : c(container) {
            c.PushFrame(extras, std::move(what));
        }
        ~FrameGuard() { c.PopFrame(); }
    };

    World* world_;
    std::vector<detail::Binding> bindings_;
    std::map<std::type_index, std::shared_ptr<void>> sharedSingles_;
    std::vector<std::type_index> creating_;  // singles being made, to report cycles
    std::vector<Frame> frames_;
    std::vector<std::shared_ptr<void>> owned_;  // creation order; released newest first
    size_t startedUpTo_ = 0;
    bool started_ = false;
    bool disposed_ = false;
    std::vector<IInitializable*> initializables_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    std::vector<IDisposable*> disposables_;
    Connections hooks_;
};

// Finishes one binding. Every call updates the binding in place, so a chain of calls needs no final step.
template <class C, class... Contracts>
class Binder {
public:
    Binder(Container& container, size_t index) : container_(container), index_(index) { Configure(); }

    // The concrete class made for the contracts.
    template <class D>
    Binder<D, Contracts...> To() {
        return Binder<D, Contracts...>(container_, index_);
    }
    Binder& AsSingle() {
        auto& b = binding();
        b.scope = detail::Binding::Scope::Single;
        return *this;
    }
    // One object for this binding only (not shared with other bindings of the same class).
    Binder& AsCached() {
        auto& b = binding();
        b.scope = detail::Binding::Scope::Single;
        b.sharedSingle = false;
        return *this;
    }
    Binder& AsTransient() {
        auto& b = binding();
        b.scope = detail::Binding::Scope::Transient;
        b.sharedSingle = false;
        return *this;
    }
    // Created when the container starts rather than on first use.
    Binder& NonLazy() {
        binding().nonLazy = true;
        return *this;
    }
    // A ready object, not owned.
    Binder& FromInstance(C& instance) {
        auto& b = binding();
        b.instance = std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<void*>(&instance));
        b.create = nullptr;
        b.scope = detail::Binding::Scope::Single;
        b.sharedSingle = false;
        return *this;
    }
    // A ready object, owned with the container.
    Binder& FromInstance(std::shared_ptr<C> instance) {
        auto& b = binding();
        b.instance = std::static_pointer_cast<void>(std::move(instance));
        b.create = nullptr;
        b.scope = detail::Binding::Scope::Single;
        b.sharedSingle = false;
        return *this;
    }
    // Made by a function of the container: returning std::shared_ptr<C> (owned) or C* (not owned).
    template <class F>
    Binder& FromMethod(F method) {
        auto& b = binding();
        b.sharedSingle = false;
        b.create = [method = std::move(method)](Container& c) -> std::shared_ptr<void> {
            using R = std::invoke_result_t<F&, Container&>;
            if constexpr (std::is_pointer_v<R>) {
                return std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<void*>(method(c)));
            } else {
                return std::static_pointer_cast<void>(std::shared_ptr<C>(method(c)));
            }
        };
        return *this;
    }
    // A new C on a new object of its own (the default for component classes).
    Binder& FromNewComponentOnNewGameObject() {
        static_assert(std::is_base_of_v<Component, C>, "FromNewComponentOnNewGameObject needs a component class");
        auto& b = binding();
        b.sharedSingle = false;
        b.create = [](Container& c) -> std::shared_ptr<void> {
            return std::shared_ptr<void>(std::shared_ptr<void>{},
                                         static_cast<void*>(c.InstantiateComponentOnNewGameObject<C>()));
        };
        return *this;
    }
    // The first C of a new instance of a template, injected before Awake.
    Binder& FromComponentInNewPrefab(std::string path) {
        static_assert(std::is_base_of_v<Component, C>, "FromComponentInNewPrefab needs a component class");
        auto& b = binding();
        b.sharedSingle = false;
        b.create = [path = std::move(path)](Container& c) -> std::shared_ptr<void> {
            return std::shared_ptr<void>(std::shared_ptr<void>{},
                                         static_cast<void*>(c.InstantiatePrefabForComponent<C>(path)));
        };
        return *this;
    }

private:
    detail::Binding& binding() { return container_.BindingAt(index_); }

    void Configure() {
        auto& b = binding();
        b.contracts.clear();
        (b.contracts.emplace_back(std::type_index(typeid(Contracts)), &detail::CastTo<C, Contracts>), ...);
        b.concrete = std::type_index(typeid(C));
        b.concreteName = TypeName<C>();
        if constexpr (std::is_base_of_v<IInitializable, C>) b.asInitializable = &detail::CastToTyped<C, IInitializable>;
        else b.asInitializable = nullptr;
        if constexpr (std::is_base_of_v<ITickable, C>) b.asTickable = &detail::CastToTyped<C, ITickable>;
        else b.asTickable = nullptr;
        if constexpr (std::is_base_of_v<ILateTickable, C>) b.asLateTickable = &detail::CastToTyped<C, ILateTickable>;
        else b.asLateTickable = nullptr;
        if constexpr (std::is_base_of_v<IDisposable, C>) b.asDisposable = &detail::CastToTyped<C, IDisposable>;
        else b.asDisposable = nullptr;
        if constexpr (std::is_base_of_v<Component, C>) b.asComponent = &detail::CastToTyped<C, Component>;
        else b.asComponent = nullptr;
        if (b.instance) return;
        b.sharedSingle = true;
        if constexpr (std::is_base_of_v<Component, C>) {
            b.create = [](Container& c) -> std::shared_ptr<void> {
                return std::shared_ptr<void>(std::shared_ptr<void>{},
                                             static_cast<void*>(c.InstantiateComponentOnNewGameObject<C>()));
            };
        } else if constexpr (!std::is_abstract_v<C> &&
                             (std::is_constructible_v<C, Container&> || std::is_default_constructible_v<C>)) {
            b.create = [](Container& c) -> std::shared_ptr<void> {
                return std::static_pointer_cast<void>(std::shared_ptr<C>(c.Instantiate<C>()));
            };
        } else {
            b.create = nullptr;  // an interface or abstract class still waiting for To, FromInstance or FromMethod
        }
    }

    Container& container_;
    size_t index_;
};

template <class First, class... Rest>
Binder<First, First, Rest...> Container::Bind() {
    detail::Binding b;
    return Binder<First, First, Rest...>(*this, AddBinding(std::move(b)));
}

template <class C, class... Interfaces>
Binder<C, Interfaces...> Container::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "list the interfaces to bind C under");
    return Binder<C, Interfaces...>(*this, AddBinding(detail::Binding{}));
}

template <class C, class... Interfaces>
Binder<C, C, Interfaces...> Container::BindInterfacesAndSelfTo() {
    return Binder<C, C, Interfaces...>(*this, AddBinding(detail::Binding{}));
}

template <class T>
void Container::BindInstance(T& instance) {
    Bind<T>().FromInstance(instance);
}

template <class T>
void Container::BindInstance(std::shared_ptr<T> instance) {
    Bind<T>().FromInstance(std::move(instance));
}

template <class T>
std::unique_ptr<T> Container::Instantiate(const ExtraArgs& extras) {
    static_assert(!std::is_base_of_v<Component, T>, "components are added to objects: use InstantiateComponent");
    static_assert(!std::is_abstract_v<T>, "cannot instantiate an abstract class");
    FrameGuard guard(*this, &extras, TypeName<T>());
    std::unique_ptr<T> object;
    if constexpr (std::is_constructible_v<T, Container&>) {
        object = std::make_unique<T>(*this);
    } else if constexpr (std::is_default_constructible_v<T>) {
        object = std::make_unique<T>();
    } else {
        static_assert(detail::kAlwaysFalse<T>,
                      "the container needs a default constructor or a constructor taking engine::di::Container&");
    }
    InjectPoints(static_cast<void*>(object.get()), InjectPointsOf<T>());
    return object;
}

template <class T>
void Container::Inject(T& object, const ExtraArgs& extras) {
    if constexpr (std::is_base_of_v<Component, T> && std::is_polymorphic_v<T>) {
        // The registered (most derived) type knows every inject point; fall back to the static type.
        if (static_cast<Component&>(object).typeInfo()) {
            FrameGuard guard(*this, &extras, TypeName<T>());
            InjectRegistered(static_cast<Component&>(object));
            return;
        }
    }
    FrameGuard guard(*this, &extras, TypeName<T>());
    InjectPoints(static_cast<void*>(&object), InjectPointsOf<T>());
}

template <class T>
T* Container::InstantiateComponent(GameObject& object, const ExtraArgs& extras) {
    static_assert(std::is_base_of_v<Component, T>);
    auto* added = object.AddComponent(std::make_unique<T>(), [this, &extras](Component& c) {
        FrameGuard guard(*this, &extras, TypeName<T>());
        InjectPoints(static_cast<void*>(static_cast<T*>(&c)), InjectPointsOf<T>());
    });
    return static_cast<T*>(added);
}

template <class T>
T* Container::InstantiateComponentOnNewGameObject(const std::string& name) {
    GameObject* go = GameObject::Create(name.empty() ? TypeName<T>() : name);
    return InstantiateComponent<T>(*go);
}

template <class T>
T* Container::InstantiatePrefabForComponent(const std::string& path, Transform* parent) {
    GameObject* go = InstantiatePrefab(path, parent);
    if (!go) throw BindingError("Template \"" + path + "\" could not be built for " + TypeName<T>());
    T* found = go->GetComponentInChildren<T>(true);
    if (!found) throw BindingError("Template \"" + path + "\" has no " + TypeName<T>());
    return found;
}

// Resolves T on first use, so a service can depend on one that is made later.
template <class T>
class Lazy {
public:
    Lazy() = default;
    explicit Lazy(Container& container) : container_(&container) {}
    T& Value() {
        if (!value_) value_ = &container_->Resolve<T>();
        return *value_;
    }
    T* operator->() { return &Value(); }
    T& operator*() { return Value(); }
    bool resolved() const { return value_ != nullptr; }

private:
    Container* container_ = nullptr;
    T* value_ = nullptr;
};

}  // namespace engine::di
