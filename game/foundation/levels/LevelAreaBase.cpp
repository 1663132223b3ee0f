/*
 * Gives a level area its saveables registry and announces it on the signal bus. Awake takes a
 * registry from the children or adds one to the area's own object, and Start fires
 * LevelInitialized.
 */
#include "game/foundation/levels/LevelAreaBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/foundation/levels/LevelSignals.h"

namespace game {

static const engine::ComponentRegistration<SandBox> STOREYLINE_UNIQUE_NAME(sandBoxRegistration)("SandBox");

void SandBox::Start() {
    if (!Active) return;
    Parts = gameObject().GetComponentsInChildren<ISandBoxable>(true);
    for (auto* p : Parts) p->Initialize();
}

void LevelAreaBase::Awake() {
    // An area without an authored registry still keeps its objects' states.
    if (!SaveablesRegistry) SaveablesRegistry = engine::Ref(gameObject().GetComponentInChildren<LevelSaveablesRegistry>(true));
    if (!SaveablesRegistry) SaveablesRegistry = engine::Ref(gameObject().AddComponent<LevelSaveablesRegistry>());
}

void LevelAreaBase::Start() {
    // Without a bus, or on one where the signal is not declared, the area starts silently.
    if (signalBus_ && signalBus_->IsDeclared<LevelInitialized>()) signalBus_->Fire<LevelInitialized>();
}

// Looks at the area's own object, not its children; no SandBox there means false.
bool LevelAreaBase::IsActiveSandBox() const {
    auto* sandBox = gameObject().GetComponent<SandBox>();
    return sandBox && sandBox->Active;
}

}  // namespace game
