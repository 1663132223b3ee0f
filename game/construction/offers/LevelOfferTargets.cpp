/*
 * Finds what the construction offers act on by walking from the container to the current level
 * area on each call. Area is the common entry for the floor and the booster, and a gap anywhere on
 * the way gives null. The booster is handed out through one adapter object that this class owns.
 */
#include "game/construction/offers/LevelOfferTargets.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/IBotsFactory.h"

namespace game {

LevelArea* LevelOfferTargets::Area() {
    auto* host = container_.TryResolve<IProvider<LevelInstanceParent>>();
    auto* parent = host ? host->Instance() : nullptr;
    return parent ? parent->Level() : nullptr;
}

BuildingLevel* LevelOfferTargets::LastFloor() {
    auto* area = Area();
    if (!area) return nullptr;
    BuildingLevel* last = nullptr;
    // On equal numbers the later floor in the list wins: with 1, 2, 2 the third one is returned.
    for (auto* floor : area->gameObject().GetComponentsInChildren<BuildingLevel>())
        if (!last || floor->Number >= last->Number) last = floor;
    return last;
}

ITimedBuildingBooster* LevelOfferTargets::PlayerBuildingBooster() {
    auto* area = Area();
    auto* player = area ? area->Player.Get() : nullptr;
    auto* boosters = player ? player->gameObject().GetComponent<UnitBoosters>() : nullptr;
    if (!boosters || !boosters->Get(BoosterType::Building)) return nullptr;
    playerBooster_.boosters = boosters;
    // The pointer is to a member, so it must not outlive this object, and each call that finds a
    // booster points the same adapter at the current player.
    return &playerBooster_;
}

bool LevelOfferTargets::UnitTimedBooster::Active() const {
    // Looked up afresh on each call, because the caller may keep the adapter after the unit has
    // gone; without a unit it reads as not active.
    auto* unit = boosters.Get();
    auto* booster = unit ? unit->Get(BoosterType::Building) : nullptr;
    return booster && booster->Active;
}

void LevelOfferTargets::UnitTimedBooster::Activate() {
    if (auto* unit = boosters.Get()) unit->Activate(BoosterType::Building);
}

IBotsFactory* LevelOfferTargets::BotsFactory() { return container_.TryResolve<IBotsFactory>(); }

}  // namespace game
