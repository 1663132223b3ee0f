/*
 * Creates objects from a list of bindings, supplies them with what they depend on, and drives
 * their lifetime. A request finds its binding by contract type, and Get returns the existing
 * instance or creates one, which can recurse into further requests. The frame stack carries extra
 * arguments and names for error messages through that recursion. Start makes the eager objects,
 * hooks the per-frame services into the world and initializes them; Dispose and the destructor
 * take things down in reverse order.
 */
#include "engine/di/Container.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <set>

namespace engine::di {

namespace {

// Skips null and repeats, so an object reached through two bindings is ticked or disposed once.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

Container::Container(World* world) : world_(world) {
    Bind<Container>().FromInstance(*this);
}

Container::~Container() {
    // Services are disposed while all objects still exist, so a Dispose may use its dependencies.
    Dispose();
    hooks_.Clear();
    // Every object the container made is also held by owned_, in creation order. The bindings' handles
    // go first, so owned_ alone decides the order: newest first, so an object never outlives what it
    // was made from (a save worker's thread still writing through the writer it was given).
    std::set<const void*> made;
    // Addresses collected here tell the container's own objects from instances handed in, which
    // are absent from owned_.
    for (auto& o : owned_) made.insert(o.get());
    std::vector<std::shared_ptr<void>> ready;  // handed in from outside; released after, newest first
    for (auto& b : bindings_) {
        if (b.instance && !made.count(b.instance.get())) ready.push_back(std::move(b.instance));
        b.instance.reset();
    }
    // These handles must go too, or they would keep shared objects alive past their turn in
    // owned_.
    sharedSingles_.clear();
    while (!owned_.empty()) owned_.pop_back();
    while (!ready.empty()) ready.pop_back();
}

// Callers get an index, because a reference would dangle once the vector grows.
size_t Container::AddBinding(detail::Binding binding) {
    bindings_.push_back(std::move(binding));
    return bindings_.size() - 1;
}

bool Container::HasBindingRaw(std::type_index type) const {
    for (auto& b : bindings_)
        for (auto& [contract, cast] : b.contracts)
            if (contract == type) return true;
    return false;
}

// Frames without a name, such as those Create pushes, are left out: frames named Shop, nothing and
// Wallet give "Shop -> Wallet".
std::string Container::CreationPath() const {
    std::string path;
    for (auto& f : frames_) {
        if (f.what.empty()) continue;
        path += path.empty() ? f.what : " -> " + f.what;
    }
    return path;
}

std::shared_ptr<void> Container::Create(size_t index) {
    if (!bindings_[index].create) {
        throw BindingError("The binding of " + bindings_[index].concreteName +
                           " cannot make an object: bind it To a concrete class, FromInstance or FromMethod");
    }
    // The new object's own dependencies do not see the extra arguments of whoever asked for it.
    FrameGuard guard(*this, nullptr, {});
    // Copied before the call, because creating may add bindings and move the list that holds the
    // function.
    auto create = bindings_[index].create;
    return create(*this);
}

void* Container::Get(size_t index) {
    // Creating may add bindings and move the list: reach the binding by index after every creation.
    if (bindings_[index].instance) return bindings_[index].instance.get();
    bool single = bindings_[index].scope == detail::Binding::Scope::Single;
    // Other scopes get a new object on each request, but the container still owns it until its own
    // destruction.
    if (!single) {
        auto object = Create(index);
        void* raw = object.get();
        Own(std::move(object));
        return raw;
    }
    const std::type_index concrete = bindings_[index].concrete;
    const bool shared = bindings_[index].sharedSingle;
    // Several bindings of one concrete type can share an object; the first creation stores it and
    // the others pick it up here.
    if (shared) {
        auto it = sharedSingles_.find(concrete);
        if (it != sharedSingles_.end()) return (bindings_[index].instance = it->second).get();
    }
    // Catches loops among singles: if A needs B and B needs A, creating_ holds A and B when A is
    // asked for again, and this throws instead of recursing forever.
    if (std::find(creating_.begin(), creating_.end(), concrete) != creating_.end())
        throw BindingError("Circular dependency while creating " + bindings_[index].concreteName + " (" +
                           CreationPath() + ")");
    creating_.push_back(concrete);
    std::shared_ptr<void> object;
    try {
        object = Create(index);
    } catch (...) {
        // Removed on failure as well, or a later attempt would be reported as a circular
        // dependency.
        creating_.pop_back();
        throw;
    }
    creating_.pop_back();
    // A component made as a single has its object's whole tree moved to the persistent scene, so
    // unloading a scene does not destroy it.
    if (auto* asComponent = bindings_[index].asComponent; asComponent && object) {
        Component* component = asComponent(object.get());
        component->gameObject().world().DontDestroyOnLoad(component->gameObject());
    }
    bindings_[index].instance = object;
    if (shared) sharedSingles_[concrete] = object;
    // Owned after Create returns, so dependencies made inside it are already in the list. A
    // service that creates a writer gives writer, service; releasing newest first frees the
    // service before its writer.
    Own(object);
    return object.get();
}

// The cast may shift the address when a class has several bases, so the raw pointer from Get must
// not be used as the contract directly.
void* Container::GetAs(size_t index, std::type_index contract) {
    void* object = Get(index);
    for (auto& [type, cast] : bindings_[index].contracts)
        if (type == contract) return cast(object);
    return nullptr;
}

// Extra arguments of the current frame win over bindings. The search then covers the whole list,
// so a second match raises an error instead of the first quietly winning. The optional flag turns
// a missing binding into null but does not excuse an ambiguous one.
void* Container::ResolveRaw(std::type_index type, const char* mangledName, bool optional) {
    if (!frames_.empty() && frames_.back().extras)
        if (void* extra = frames_.back().extras->Find(type)) return extra;
    detail::Binding* found = nullptr;
    size_t index = 0;
    for (size_t i = 0; i < bindings_.size(); ++i)
        for (auto& [contract, cast] : bindings_[i].contracts)
            if (contract == type) {
                if (found) {
                    throw BindingError("More than one binding for " + ShortTypeName(mangledName) +
                                       " where one was asked for" +
                                       (frames_.empty() ? std::string() : " (while creating " + CreationPath() + ")"));
                }
                found = &bindings_[i];
                index = i;
            }
    if (!found) {
        if (optional) return nullptr;
        std::string path = CreationPath();
        throw BindingError("No binding for " + ShortTypeName(mangledName) +
                           (path.empty() ? std::string() : " (while creating " + path + ")"));
    }
    // Creating may add bindings (and move the list), so the binding is looked up by index again.
    return GetAs(index, type);
}

// Returns one entry per matching binding, in binding order, and an empty list when none match. The
// size is read on each turn, so bindings added by a creation are included.
std::vector<void*> Container::ResolveAllRaw(std::type_index type) {
    std::vector<void*> out;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        bool match = false;
        for (auto& [contract, cast] : bindings_[i].contracts) match = match || contract == type;
        if (match) out.push_back(GetAs(i, type));
    }
    return out;
}

void Container::InjectPoints(void* object, const std::vector<InjectPoint>& points) {
    for (auto& point : points) {
        void* dependency = nullptr;
        if (!frames_.empty() && frames_.back().extras) dependency = frames_.back().extras->Find(point.type);
        if (!dependency) {
            // A nested creation must not see this object's extras.
            const ExtraArgs* saved = frames_.empty() ? nullptr : frames_.back().extras;
            // Put back on both paths below, since the object's remaining points may still need the
            // extras.
            if (!frames_.empty()) frames_.back().extras = nullptr;
            try {
                dependency = ResolveRaw(point.type, point.typeName.c_str(), false);
            } catch (...) {
                if (!frames_.empty()) frames_.back().extras = saved;
                throw;
            }
            if (!frames_.empty()) frames_.back().extras = saved;
        }
        point.set(object, dependency);
    }
}

void Container::Inject(Component& component) {
    const TypeInfoBase* info = component.typeInfo();
    if (!info || !info->injects || info->injects->empty()) return;
    // Names the component's type for the creation path and hides any extras of the outer frame.
    FrameGuard guard(*this, nullptr, info->name);
    InjectRegistered(component);
}

void Container::InjectRegistered(Component& component) {
    const TypeInfoBase* info = component.typeInfo();
    if (!info || !info->injects) return;
    // The registered type is the most derived one, which its setters expect.
    InjectPoints(dynamic_cast<void*>(&component), *info->injects);
}

void Container::InjectGameObject(GameObject& object) {
    object.VisitHierarchy(true, [this](const GameObject& go) {
        for (auto& c : go.components()) Inject(*c);
        return true;
    });
}

GameObject* Container::InstantiatePrefab(const std::string& path, Transform* parent) {
    return engine::Instantiate(path, parent, this);
}

// May be called again after more bindings are added. If the first call covered five bindings, a
// second starts at index 5; the world hooks are connected just once.
void Container::Start() {
    if (!started_) {
        started_ = true;
        World* world = world_ ? world_ : (World::HasCurrent() ? &World::Current() : nullptr);
        if (world) {
            // Late in each phase, so the services tick after the components of the frame.
            hooks_ += world->OnPhase(Phase::Update, 1000, [this] { Tick(); });
            hooks_ += world->OnPhase(Phase::LateUpdate, 1000, [this] { LateTick(); });
        }
    }
    std::vector<IInitializable*> fresh;
    // Bindings may be added while eager objects are made; take them in the same pass.
    for (size_t i = startedUpTo_; i < bindings_.size(); ++i) {
        const auto& b = bindings_[i];
        // A ready instance counts as single whatever its scope, because Get will return that same
        // object.
        bool single = b.scope == detail::Binding::Scope::Single || b.instance;
        bool lifecycle = b.asInitializable || b.asTickable || b.asLateTickable || b.asDisposable;
        if (!b.nonLazy && !(single && lifecycle)) continue;
        void* object = Get(i);
        // Fetched again because Get may have moved the list, which leaves the earlier reference
        // dangling.
        auto& bound = bindings_[i];
        // A non-lazy binding of another scope is created for its effect but not registered for
        // ticks or disposal.
        if (!single) continue;
        if (bound.asInitializable) {
            IInitializable* init = bound.asInitializable(object);
            if (std::find(initializables_.begin(), initializables_.end(), init) == initializables_.end()) {
                initializables_.push_back(init);
                fresh.push_back(init);
            }
        }
        if (bound.asTickable) AddOnce(tickables_, bound.asTickable(object));
        if (bound.asLateTickable) AddOnce(lateTickables_, bound.asLateTickable(object));
        if (bound.asDisposable) AddOnce(disposables_, bound.asDisposable(object));
    }
    startedUpTo_ = bindings_.size();
    // Runs after the loop, so an Initialize finds the other eager services made and registered.
    for (auto* init : fresh) init->Initialize();
}

void Container::Tick() {
    // Works on a copy, because a service that calls Start while ticking can add to the list. Each
    // call has its own try, so one failing service does not stop the rest.
    auto list = tickables_;
    for (auto* t : list) {
        try {
            t->Tick();
        } catch (const std::exception& e) {
            Log::Error("A per-frame service failed: {}", e.what());
        }
    }
}

void Container::LateTick() {
    auto list = lateTickables_;
    for (auto* t : list) {
        try {
            t->LateTick();
        } catch (const std::exception& e) {
            Log::Error("A late per-frame service failed: {}", e.what());
        }
    }
}

void Container::Dispose() {
    if (disposed_) return;
    // Set first, so the destructor's call after an explicit Dispose does nothing. The hooks go
    // before the services, so that no tick reaches a disposed one.
    disposed_ = true;
    hooks_.Clear();
    for (auto it = disposables_.rbegin(); it != disposables_.rend(); ++it) {
        try {
            (*it)->Dispose();
        } catch (const std::exception& e) {
            Log::Error("Disposing a service failed: {}", e.what());
        }
    }
}

}  // namespace engine::di
