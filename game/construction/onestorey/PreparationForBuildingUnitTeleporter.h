#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class OneStoryBuilding;
class Unit;

// Resuming a level with the one-storey building part-built, the player starts at the building site
// rather than at the level's far entrance.
class PreparationForBuildingUnitTeleporter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("preparationForBuilding", &PreparationForBuildingUnitTeleporter::preparationForBuilding);
        r.Field("targetStagesCount", &PreparationForBuildingUnitTeleporter::targetStagesCount);
        r.Field("minDistanceToTeleport", &PreparationForBuildingUnitTeleporter::minDistanceToTeleport);
        r.Field("unit", &PreparationForBuildingUnitTeleporter::unit);
        r.Field("targetTransform", &PreparationForBuildingUnitTeleporter::targetTransform);
    }

    void Start() override;

    engine::Ref<OneStoryBuilding> preparationForBuilding;
    // Finished-stage counts at which the player is moved.
    std::vector<int> targetStagesCount{1, 2};
    float minDistanceToTeleport = 5;
    engine::Ref<Unit> unit;
    engine::Ref<engine::GameObject> targetTransform;
};

}  // namespace game
