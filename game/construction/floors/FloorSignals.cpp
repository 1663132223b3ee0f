/*
 * Declares on the bus the signal that announces floors restored from a save.
 */
#include "game/construction/floors/FloorSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareFloorSignals(engine::di::SignalBus& bus) { bus.DeclareSignal<InitializedBuildingLevelFromSave>(); }

}  // namespace game
