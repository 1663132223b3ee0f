/*
 * Forwards a stage's opening and closing to the bus as hint signals while the component is
 * enabled. OnEnable subscribes and announces a stage that is already open; OnDisable drops the
 * subscriptions. Without a stage, nothing is sent.
 */
#include "game/construction/stages/HintableStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"

namespace game {

static const engine::ComponentRegistration<HintableStage> STOREYLINE_UNIQUE_NAME(registration)("HintableStage");

void HintableStage::Awake() {
    if (!stage) stage = gameObject().GetComponent<Stage>();
}

void HintableStage::OnEnable() {
    connections_.Clear();
    if (!stage) return;
    connections_ += stage->OnActivated.Subscribe([this] { FireActivated(); });
    // Catches a stage opened before this subscription. Stage::Activate shows its object while
    // Activated is still false, so an enable at that point leaves the announcement to the event
    // and it is sent once.
    if (stage->Activated && !stage->Completed) FireActivated();
    connections_ += stage->OnDeactivated.Subscribe([this] { FireDeactivated(); });
}

void HintableStage::OnDisable() {
    // Nobody is left to hear it when the whole world goes, and the bus may already be gone.
    if (stage && !gameObject().world().tearingDown() && (!stage->Activated || stage->Completed)) FireDeactivated();
    connections_.Clear();
}

void HintableStage::FireActivated() {
    if (SignalBus_ && stage) SignalBus_->Fire(HintableStageActivated(stage.Get()));
}

void HintableStage::FireDeactivated() {
    if (SignalBus_) SignalBus_->Fire<HintableStageDeactivated>();
}

}  // namespace game
