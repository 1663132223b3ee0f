#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"

#include <string_view>

namespace game {

// Instantiates a template through the container (its components are injected before Awake) and
// returns its T. Content faults give one error line naming `who` and make nothing: an empty template,
// a missing or broken one (the resources name its path), a template without a T.
template <class T>
T* InstantiateTemplateFor(engine::di::Container& container, const engine::TemplateRef& prefab,
                          engine::Transform* parent, std::string_view who) {
    if (prefab.empty()) {
        engine::Log::Error("{}: no {} template given", who, engine::di::TypeName<T>());
        return nullptr;
    }
    engine::GameObject* made = container.InstantiatePrefab(prefab.path, parent);
    if (!made) return nullptr;
    auto* found = made->GetComponentInChildren<T>(true);
    if (!found) {
        engine::Log::Error("{}: template \"{}\" has no {}", who, prefab.path, engine::di::TypeName<T>());
        engine::Destroy(made);
    }
    return found;
}

}  // namespace game
