#pragma once

namespace engine::di {
class SignalBus;
}

namespace game {

// A building restored its floors from the save, without their completion events.
struct InitializedBuildingLevelFromSave {};

void DeclareFloorSignals(engine::di::SignalBus& bus);

}  // namespace game
