#pragma once

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"

#include <memory>
#include <string>

namespace game {

// Binds a settings asset as an eager single under T and any further contracts, loaded from
// folder + "/" + the class name ("Settings" when the folder is empty). A missing or broken asset has
// already been reported by the resources with its path; the game then runs on T's defaults.
template <class T, class... Contracts>
T& FromResourceSettings(engine::di::Container& container, std::string folder = {}) {
    if (folder.empty()) folder = "Settings";
    std::string path = folder + "/" + engine::di::TypeName<T>();
    auto loaded = engine::Resources::Load<T>(path);
    if (!loaded) engine::Log::Error("{}: settings {} use their defaults", path, engine::di::TypeName<T>());
    auto settings = loaded ? std::make_shared<T>(*loaded) : std::make_shared<T>();
    T& ref = *settings;
    container.Bind<T, Contracts...>().FromInstance(std::move(settings)).NonLazy();
    return ref;
}

}  // namespace game
