#pragma once

namespace engine::di {
class SignalBus;
}

namespace game {

class BuildingLevel;
class MultiStoreyBuilding;
struct FloorDesign;

// A floor of the multi-storey building was completed by its builders.
struct BuildingLevelCompleted {
    explicit BuildingLevelCompleted(game::BuildingLevel* level) : BuildingLevel(level) {}
    game::BuildingLevel* const BuildingLevel;
};

// A bought floor was placed on its base in the design the player chose.
struct BuildingLevelInstantiated {
    BuildingLevelInstantiated(game::BuildingLevel* level, MultiStoreyBuilding* building)
        : BuildingLevel(level), Building(building) {}
    game::BuildingLevel* const BuildingLevel;
    MultiStoreyBuilding* const Building;
};

// The player took a design in the floor design window.
struct FloorDesignSelected {
    explicit FloorDesignSelected(const FloorDesign* design) : Design(design) {}
    const FloorDesign* const Design;
};

// The floor design window has opened (after its fade-in) and has begun to close: the player chooses
// meanwhile, so the level bar and the joystick step aside.
struct FloorDesignSelectionStarted {};
struct FloorDesignSelectionEnded {};

// Declares the signals above; InitializedBuildingLevelFromSave is declared with the floors'.
void DeclareBuildingSignals(engine::di::SignalBus& bus);

}  // namespace game
