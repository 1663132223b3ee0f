/*
 * Builds floor parts from templates through the container and places them under a parent. Both
 * factories forward to CreateFloorPart and differ only in the component type they expect on the
 * new object's root. Failures are logged and returned as null, so callers have to check the
 * result.
 */
#include "game/construction/floors/BuildingLevelFactories.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"

namespace game {

template <class T>
T* CreateFloorPart(engine::di::Container& container, const engine::TemplateRef& prefab, const engine::Vector3& offset,
                   engine::Transform& parent) {
    // An empty template reference skips the container and ends in the same error branch as a
    // failed instantiation.
    engine::GameObject* go = prefab.empty() ? nullptr : container.InstantiatePrefab(prefab.path, &parent);
    if (!go) {
        engine::Log::Error("No floor part could be made from template \"{}\" under '{}'", prefab.path,
                           parent.gameObject().name());
        return nullptr;
    }
    // For an unrotated parent at (10, 0, 0) with scale 2, an offset of (0, 3, 0) puts the part at
    // (10, 6, 0).
    go->transform().SetPosition(parent.position() + parent.TransformVector(offset));
    go->transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    T* part = go->GetComponent<T>();
    if (!part) engine::Log::Error("Template \"{}\" has no {} on its root", prefab.path, typeid(T).name());
    return part;
}

// The template's body is visible only here, so other files can link just the types instantiated
// below; a new part type needs its own line.
template BuildingLevel* CreateFloorPart<BuildingLevel>(engine::di::Container&, const engine::TemplateRef&,
                                                       const engine::Vector3&, engine::Transform&);
template BuildingLevelBase* CreateFloorPart<BuildingLevelBase>(engine::di::Container&, const engine::TemplateRef&,
                                                               const engine::Vector3&, engine::Transform&);

BuildingLevelBase* BuildingLevelBaseFactory::Create(const engine::TemplateRef& prefab, const engine::Vector3& offset,
                                                    engine::Transform& parent) {
    return CreateFloorPart<BuildingLevelBase>(container_, prefab, offset, parent);
}

BuildingLevel* BuildingLevelFactory::Create(const engine::TemplateRef& prefab, const engine::Vector3& offset,
                                            engine::Transform& parent) {
    return CreateFloorPart<BuildingLevel>(container_, prefab, offset, parent);
}

}  // namespace game
