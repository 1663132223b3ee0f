#include "game/construction/offers/LevelOfferTargets.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/foundation/commands/Provider.h"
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
    for (auto* floor : area->gameObject().GetComponentsInChildren<BuildingLevel>())
        if (!last || floor->Number >= last->Number) last = floor;
    return last;
}

IBotsFactory* LevelOfferTargets::BotsFactory() { return container_.TryResolve<IBotsFactory>(); }

}  // namespace game
