#pragma once

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

namespace game {

// Adds components at run time with their dependencies injected, as a template would have them.
class IComponentsFactory {
public:
    virtual ~IComponentsFactory() = default;
    template <class T>
    T* AddComponent(engine::GameObject& object) {
        return Container().InstantiateComponent<T>(object);
    }

protected:
    virtual engine::di::Container& Container() = 0;
};

class ComponentsFactory : public IComponentsFactory {
public:
    explicit ComponentsFactory(engine::di::Container& container) : container_(container) {}

protected:
    engine::di::Container& Container() override { return container_; }

private:
    engine::di::Container& container_;
};

}  // namespace game
