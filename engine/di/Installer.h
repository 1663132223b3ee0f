#pragma once

#include "engine/di/Container.h"

namespace engine::di {

// Binds a group of services into a container. The container is handed in before InstallBindings runs.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;
    // Called before InstallBindings; an installer with more dependencies resolves them here.
    virtual void InjectDependencies(Container& container) { container_ = &container; }

    void Install(Container& container) {
        InjectDependencies(container);
        InstallBindings();
    }

protected:
    Container& container() const { return *container_; }

private:
    Container* container_ = nullptr;
};

}  // namespace engine::di
