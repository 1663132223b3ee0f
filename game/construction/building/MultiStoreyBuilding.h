#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/building/BuildingLevelsFactory.h"
#include "game/construction/building/FloorPricingsStorage.h"
#include "game/construction/building/MultiStoreyBuildingSaver.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/economy/piles/CollectablesPalette.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class BuildingAnimations;
class Stage;

// The level's main building, grown one floor at a time: a priced base is placed on top of the floors
// so far; once paid, the chosen design's floor is built on it stage by stage; when that floor is done
// and nobody is left on it, its closing actions run, the next base appears and the elevator reaches one
// floor higher. With a limit, the last floor is the roof and the building is then complete.
class MultiStoreyBuilding : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MultiStoreyBuilding::Animations)
            .Inject(&MultiStoreyBuilding::signalBus_)
            .Field("levelHeight", &MultiStoreyBuilding::levelHeight)
            .Field("haveLevelsLimit", &MultiStoreyBuilding::haveLevelsLimit)
            .Field("levelsLimit", &MultiStoreyBuilding::levelsLimit)
            .Field("addElevatorLevelsFrom", &MultiStoreyBuilding::addElevatorLevelsFrom)
            .Field("pricingsStorage", &MultiStoreyBuilding::pricingsStorage)
            .Field("Elevator", &MultiStoreyBuilding::Elevator)
            .Field("MoneyPalette", &MultiStoreyBuilding::MoneyPalette)
            .Field("factory", &MultiStoreyBuilding::factory)
            .Field("saver", &MultiStoreyBuilding::saver)
            .Field("levelsParent", &MultiStoreyBuilding::levelsParent)
            .Method("Initialize", &MultiStoreyBuilding::Initialize);
    }

    void Awake() override;
    void OnDestroy() override;

    // Starts the building, from its save when it has one. Once per building.
    void Initialize();
    // Every floor of the limit stands and is done.
    bool Completed() const;
    bool LastLevelCompleted() const;

    BuildingAnimations* Animations = nullptr;
    engine::Event<> OnInitialize;
    // Raised as each floor is placed, restored ones included.
    engine::Event<> OnSelectDesign;
    bool Initialized = false;
    engine::Ref<BuildingLevel> LastLevel;
    engine::Event<Stage&> BuildingStageCompleted;
    // Raised for floors completed by their builders; restored floors raise nothing.
    engine::Event<BuildingLevel&> LevelCompleted;
    // The new base's place in LevelBases.
    engine::Event<int> LevelBaseCreated;
    // Ground floor first; floor i stands on base i, and one base more waits while a floor is for sale.
    std::vector<engine::Ref<BuildingLevel>> Levels;
    std::vector<engine::Ref<BuildingLevelBase>> LevelBases;

    float levelHeight = 3;
    bool haveLevelsLimit = false;
    int levelsLimit = 0;
    // The first floor (0-based) whose completion lengthens the elevator.
    int addElevatorLevelsFrom = 0;
    engine::Ref<FloorPricingsStorage> pricingsStorage;
    engine::Ref<game::Elevator> Elevator;
    // Where the building's income and its builder bot's takings pile up.
    engine::Ref<CollectablesPalette> MoneyPalette;
    engine::Ref<BuildingLevelsFactory> factory;
    engine::Ref<MultiStoreyBuildingSaver> saver;
    engine::Ref<engine::GameObject> levelsParent;
    // The completed floor that waits for its last unit to leave.
    engine::Ref<BuildingLevel> currentLevel;

private:
    BuildingLevelBase* CreateLevelBase();
    BuildingLevelBase* CreateInteractiveLevelBase();
    BuildingLevel* InstantiateLevel(BuildingLevelBase& base, int stagesToActivate, int stagesToComplete);
    void OnStageCompleted(Stage& stage);
    void OnLevelCompleted(BuildingLevel& level);
    void OnLevelEmpty();
    void AddElevatorLevel(int levelIndex);
    void InitializeFromSave(const BuildingState& state);
    void ScheduleSave();

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
    engine::Connection emptied_;
};

}  // namespace game
