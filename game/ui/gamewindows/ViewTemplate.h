#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"

#include <string>

namespace game {

// A window's view made from its template through the container; none (logged with the factory's name)
// when the template is missing or holds no View, and nothing made is left behind.
template <class View>
View* InstantiateViewTemplate(engine::di::Container& container, const std::string& path, engine::Transform& parent,
                              const char* factory) {
    engine::GameObject* go = path.empty() ? nullptr : container.InstantiatePrefab(path, &parent);
    auto* view = go ? go->GetComponentInChildren<View>(true) : nullptr;
    if (!view) {
        engine::Log::Error("{}: view template \"{}\" has no {}", factory, path, engine::di::TypeName<View>());
        if (go) engine::Destroy(go);
    }
    return view;
}

}  // namespace game
