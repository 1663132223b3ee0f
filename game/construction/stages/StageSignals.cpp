/*
 * Declares the stage signals on a bus; Stage checks for that declaration before firing
 * StageCompleted.
 */
#include "game/construction/stages/StageSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareStageSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<StageCompleted>();
    bus.DeclareSignal<HintableStageActivated>();
    bus.DeclareSignal<HintableStageDeactivated>();
}

}  // namespace game
