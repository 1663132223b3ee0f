/*
 * Moves a unit to a target place when the level starts, provided the building's count of finished
 * stages is one of the listed counts and the unit is farther off than the minimum distance. A
 * missing reference, an unlisted count or a short distance leaves the unit where it is.
 */
#include "game/construction/onestorey/PreparationForBuildingUnitTeleporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitTeleportation.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<PreparationForBuildingUnitTeleporter> STOREYLINE_UNIQUE_NAME(registration)(
    "PreparationForBuildingUnitTeleporter");

void PreparationForBuildingUnitTeleporter::Start() {
    auto* building = preparationForBuilding.Get();
    auto* who = unit.Get();
    auto* target = targetTransform.Get();
    if (!building || !who || !target) return;
    // A building that has not started yet answers with its saved count, so this does not depend on
    // which component starts first.
    const int count = building->CompletedStagesCount();
    if (std::find(targetStagesCount.begin(), targetStagesCount.end(), count) == targetStagesCount.end()) return;
    const engine::Vector3 to = target->transform().position();
    // With the default of 5, a unit exactly 5 away stays and one at 5.1 is moved.
    if (glm::distance(who->transform().position(), to) <= minDistanceToTeleport) return;
    engine::Log::Info("'{}' starts at '{}', {} of its stages built", who->gameObject().name(), building->gameObject().name(),
                      count);
    if (auto* teleportation = who->UnitTeleportation.Get())
        teleportation->Teleport(to);
    else
        who->transform().SetPosition(to);
}

}  // namespace game
