#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BuildingLevel;
class BuildingLevelDesignSelection;
class BuyingZone;

// The pad on which a floor is bought and then stands.
class BuildingLevelBase : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("BuildingLevel", &BuildingLevelBase::BuildingLevel)
            .Field("DesignSelection", &BuildingLevelBase::DesignSelection)
            .Field("BuyingZone", &BuildingLevelBase::BuyingZone)
            .Field("Border", &BuildingLevelBase::Border);
    }

    // The floor standing on it; empty until one is built here.
    engine::Ref<game::BuildingLevel> BuildingLevel;
    // The floor's design choice and the zone that sells the floor.
    engine::Ref<BuildingLevelDesignSelection> DesignSelection;
    engine::Ref<game::BuyingZone> BuyingZone;
    // The pad's outline.
    engine::Ref<engine::GameObject> Border;
};

}  // namespace game
