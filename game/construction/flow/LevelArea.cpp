#include "game/construction/flow/LevelArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<LevelArea> levelAreaRegistration("LevelArea");

void LevelArea::Awake() {
    if (!Player) Player = engine::Ref(gameObject().GetComponentInChildren<game::Player>(true));
    if (!Building) Building = engine::Ref(gameObject().GetComponentInChildren<MultiStoreyBuilding>(true));
    if (!PassiveIncome)
        for (auto* component : gameObject().GetComponentsInChildren<engine::Component>(false))
            if (dynamic_cast<IPassiveIncome*>(component)) {
                PassiveIncome = engine::Ref<engine::Component>(component);
                break;
            }
    LevelAreaBase::Awake();
}

bool LevelArea::AllowsAds() const {
    if (AdBlockingBuildings.empty()) return true;
    for (const auto& building : AdBlockingBuildings)
        if (building && building->Completed()) return true;
    return false;
}

}  // namespace game
