#include "game/unit/cameras/LevelCameraTargets.h"

#include "engine/core/GameObject.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/unit/player/Player.h"

namespace game {

engine::GameObject* LevelCameraTargets::Player() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(levelHost_);
    if (!area) return nullptr;
    auto* player = area->gameObject().GetComponentInChildren<game::Player>(true);
    return player ? &player->gameObject() : nullptr;
}

engine::GameObject* LevelCameraTargets::ParkingLotBuyZone() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(levelHost_);
    return area ? area->ParkingLotBuyZoneObject() : nullptr;
}

engine::GameObject* LevelCameraTargets::LevelGoal() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(levelHost_);
    return area ? area->LevelGoal.Get() : nullptr;
}

}  // namespace game
