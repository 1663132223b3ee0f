/*
 * Prepares a level area for play and answers questions about its state. Awake fills the references
 * the template left unset by searching the area's children, and Start then announces the area with
 * LevelInitialized. An active sandbox also initializes the sandbox parts found below it.
 */
#include "game/foundation/levels/LevelArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<SandBox> sandBoxRegistration("SandBox");
static const engine::ComponentRegistration<LevelArea> levelAreaRegistration("LevelArea");

void SandBox::Start() {
    // An inactive sandbox leaves Parts empty and initializes nothing.
    if (!Active) return;
    Parts = gameObject().GetComponentsInChildren<ISandBoxable>(true);
    for (auto* p : Parts) p->Initialize();
}

void LevelArea::Awake() {
    if (!Player) Player = engine::Ref(gameObject().GetComponentInChildren<game::Player>(true));
    if (!Building) Building = engine::Ref(gameObject().GetComponentInChildren<MultiStoreyBuilding>(true));
    if (!PassiveIncome)
        for (auto* component : gameObject().GetComponentsInChildren<engine::Component>(false))
            if (dynamic_cast<IPassiveIncome*>(component)) {
                // Kept as a plain component because the reference is typed that way; Income()
                // casts it back to IPassiveIncome.
                PassiveIncome = engine::Ref<engine::Component>(component);
                break;
            }
    // An area without an authored registry still keeps its objects' states.
    if (!SaveablesRegistry) SaveablesRegistry = engine::Ref(gameObject().GetComponentInChildren<LevelSaveablesRegistry>(true));
    if (!SaveablesRegistry) SaveablesRegistry = engine::Ref(gameObject().AddComponent<LevelSaveablesRegistry>());
}

void LevelArea::Start() {
    if (signalBus_ && signalBus_->IsDeclared<LevelInitialized>()) signalBus_->Fire<LevelInitialized>();
}

// One completed building is enough: with two listed and just the second completed, the answer is
// true. Unset references are skipped, so a list holding nothing else gives false, unlike an empty
// list.
bool LevelArea::AllowsAds() const {
    if (AdBlockingBuildings.empty()) return true;
    for (const auto& building : AdBlockingBuildings)
        if (building && building->Completed()) return true;
    return false;
}

bool LevelArea::IsActiveSandBox() const {
    auto* sandBox = gameObject().GetComponent<SandBox>();
    return sandBox && sandBox->Active;
}

}  // namespace game
