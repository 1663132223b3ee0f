/*
 * Answers what the camera commands can aim at by asking the level host for its current area on
 * every call, so no target is kept across a level change. The player is searched for below the
 * area, the goal is read from it, and the activity zones go through Sites.
 */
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

engine::Transform* LevelCameraTargets::PlayerWallOrWindowSection() const {
    auto* player = Player();
    if (!player) return nullptr;
    // The interface does not derive from Component, so every component is fetched and cast. A
    // source that answers null does not end the search; the first real section wins.
    for (auto* source : player->GetComponentsInChildren<engine::Component>(true))
        if (auto* s = dynamic_cast<const IWallOrWindowSectionSource*>(source))
            if (auto* section = s->WallOrWindowSection()) return section;
    return nullptr;
}

engine::GameObject* LevelCameraTargets::LevelGoal() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(levelHost_);
    return area ? area->LevelGoal.Get() : nullptr;
}

const ILevelActivityCameraTargets* LevelCameraTargets::Sites() const {
    // A dynamic_cast of null gives null, so a missing area and an area without activity sites look
    // the same to callers.
    return dynamic_cast<const ILevelActivityCameraTargets*>(CurrentLevelArea<LevelAreaBase>(levelHost_));
}

engine::GameObject* LevelCameraTargets::ParkingLotBuyZone() const {
    auto* sites = Sites();
    return sites ? sites->ParkingLotBuyZoneTarget() : nullptr;
}

engine::GameObject* LevelCameraTargets::GolfBuyZone() const {
    auto* sites = Sites();
    return sites ? sites->GolfBuyZoneTarget() : nullptr;
}

engine::GameObject* LevelCameraTargets::GarbageBuyZone() const {
    auto* sites = Sites();
    return sites ? sites->GarbageBuyZoneTarget() : nullptr;
}

engine::GameObject* LevelCameraTargets::GarbageDropZone() const {
    auto* sites = Sites();
    return sites ? sites->GarbageDropZoneTarget() : nullptr;
}

}  // namespace game
