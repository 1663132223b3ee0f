#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class BuildingLevel;
class BuildingLevelBase;

// The placement every floor part shares; null, logged, when the template cannot be built or its root
// lacks T.
template <class T>
T* CreateFloorPart(engine::di::Container& container, const engine::TemplateRef& prefab, const engine::Vector3& offset,
                   engine::Transform& parent);

// Each places its part under a parent: at the parent's position moved by the offset as the parent's
// rotation and scale turn it, unrotated. Null, logged, when the template cannot be built or lacks the part.
class BuildingLevelBaseFactory {
public:
    explicit BuildingLevelBaseFactory(engine::di::Container& container) : container_(container) {}
    BuildingLevelBase* Create(const engine::TemplateRef& prefab, const engine::Vector3& offset,
                              engine::Transform& parent);

private:
    engine::di::Container& container_;
};

class BuildingLevelFactory {
public:
    explicit BuildingLevelFactory(engine::di::Container& container) : container_(container) {}
    BuildingLevel* Create(const engine::TemplateRef& prefab, const engine::Vector3& offset, engine::Transform& parent);

private:
    engine::di::Container& container_;
};

}  // namespace game
