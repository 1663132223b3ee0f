/*
 * Declares on the given bus the signals for a completed floor, a placed floor and a chosen design.
 */
#include "game/construction/building/BuildingSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareBuildingSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<BuildingLevelCompleted>();
    bus.DeclareSignal<BuildingLevelInstantiated>();
    bus.DeclareSignal<FloorDesignSelected>();
}

}  // namespace game
