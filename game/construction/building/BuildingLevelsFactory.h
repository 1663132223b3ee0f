#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/construction/building/FloorDesign.h"

#include <vector>

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class BuildingLevel;
class BuildingLevelBase;
class FloorDesignsStorage;

// Makes a building's bases and floors, each placed at its parent moved by the offset in the parent's
// space, unturned, as a child of the parent. Null, logged, when the template cannot be built.
class BuildingLevelsFactory : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingLevelsFactory::Instantiator).Field("designsStorage", &BuildingLevelsFactory::designsStorage);
    }

    void Awake() override;

    BuildingLevelBase* CreateInitialBase(const engine::Vector3& offset, engine::Transform& parent);
    BuildingLevelBase* CreateBase(const engine::Vector3& offset, engine::Transform& parent);
    BuildingLevelBase* CreateRoofBase(const engine::Vector3& offset, engine::Transform& parent);
    // The floor of the base's chosen design, standing on the base; null without a chosen design.
    BuildingLevel* CreateLevel(BuildingLevelBase& base, const engine::Vector3& offset, engine::Transform& parent);

    engine::di::Container* Instantiator = nullptr;
    engine::Ref<FloorDesignsStorage> designsStorage;

private:
    BuildingLevelBase* CreateBaseFrom(const engine::TemplateRef& prefab, const std::vector<FloorDesignPtr>& designs,
                                      const engine::Vector3& offset, engine::Transform& parent);
};

}  // namespace game
