#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

// Lazy access to a component of the game scene: services and commands hold the provider, and the
// component registers itself when it starts. Instance is null until then.
template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual T* Instance() const = 0;
};

template <class T>
class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual void Registry(T* instance) = 0;
};

// Bind one as a single under both interfaces:
// `container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>,
//  IRegistry<LevelInstanceParent>>().AsSingle();`
template <class T>
class Provider : public IProvider<T>, public IRegistry<T> {
public:
    T* Instance() const override { return instance_.Get(); }
    void Registry(T* instance) override { instance_ = engine::Ref<T>(instance); }

private:
    engine::Ref<T> instance_;  // a destroyed component reads as null
};

// The component side: registers itself with its registry when it starts. T is the provided type; the
// deriving component passes itself (`class LevelInstanceParent : public MonoProvided<LevelInstanceParent>`).
template <class T, class TProvided = T>
class MonoProvided : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MonoProvided::registry_);
    }
    void Start() override { RegisterSelf(); }

protected:
    virtual void RegisterSelf() {
        if (registry_) registry_->Registry(static_cast<TProvided*>(this));
    }
    IRegistry<T>* registry_ = nullptr;
};

}  // namespace game
