/*
 * Runs a building as a loop of base, floor and next base. Initialize either replays a saved record
 * or places the first base for sale. A selected design makes InstantiateLevel put a floor on that
 * base, and the completed floor passes through OnLevelCompleted and OnLevelEmpty, which places the
 * next base. Levels and LevelBases are the state these steps share: their sizes decide the height,
 * number, price and kind of the next base, so the order in which they grow matters.
 */
#include "game/construction/building/MultiStoreyBuilding.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingLevelsFactory.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorPricingsStorage.h"
#include "game/construction/building/MultiStoreyBuildingSaver.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/unit/player/Player.h"

#include <algorithm>
#include <limits>

namespace game {

static const engine::ComponentRegistration<MultiStoreyBuilding> STOREYLINE_UNIQUE_NAME(registration)("MultiStoreyBuilding");

namespace {

template <class S>
void FireDeclared(engine::di::SignalBus* bus, S signal) {
    // A null bus or an undeclared signal is passed over, so the building also runs where nobody
    // has declared these signals.
    if (bus && bus->IsDeclared<S>()) bus->Fire(signal);
}

}  // namespace

void MultiStoreyBuilding::Awake() {
    // References wired in content win; these two are looked up on the same object when left empty.
    // The saver and the elevator are not looked up, and the code does without them when they are
    // missing.
    if (!pricingsStorage) pricingsStorage = gameObject().GetComponent<FloorPricingsStorage>();
    if (!factory) factory = gameObject().GetComponent<BuildingLevelsFactory>();
}

void MultiStoreyBuilding::OnDestroy() {
    // The callbacks hold a bare this, so they must be cut before the building goes away.
    connections_.Clear();
    emptied_.Disconnect();
}

void MultiStoreyBuilding::Initialize() {
    if (Initialized) {
        // A second start would stack a second set of bases over the first.
        engine::Log::Warning("Building '{}' is started already", gameObject().name());
        return;
    }
    OnInitialize.Invoke();
    // From here on the saver writes what stands in LevelBases instead of handing back the record
    // it holds.
    Initialized = true;
    Levels.clear();
    LevelBases.clear();
    // Comes before the restore, because restored floors already call AddLevel on the elevator.
    if (auto* elevator = Elevator.Get()) elevator->Initialize();
    if (auto* s = saver.Get(); s && s->HaveSavedState()) {
        // The record is copied: restoring schedules saves that replace it.
        BuildingState state = *s->State;
        InitializeFromSave(state);
        return;
    }
    CreateInteractiveLevelBase();
}

bool MultiStoreyBuilding::Completed() const {
    // A building without a limit is never complete. With one, the count of bases must match it
    // exactly, and a base still waiting for its floor makes the answer false.
    if (!haveLevelsLimit || static_cast<int>(LevelBases.size()) != levelsLimit) return false;
    return std::all_of(LevelBases.begin(), LevelBases.end(), [](const engine::Ref<BuildingLevelBase>& base) {
        auto* level = base ? base->BuildingLevel.Get() : nullptr;
        return level && level->Completed;
    });
}

bool MultiStoreyBuilding::LastLevelCompleted() const {
    return !Levels.empty() && Levels.back() && Levels.back()->Completed;
}

BuildingLevelBase* MultiStoreyBuilding::CreateLevelBase() {
    auto* make = factory.Get();
    if (!make) {
        engine::Log::Error("Building '{}' has no BuildingLevelsFactory", gameObject().name());
        return nullptr;
    }
    // Height follows the floors, not the bases: with levelHeight 3 and two floors standing, the
    // new base sits at 6.
    const engine::Vector3 offset(0, levelHeight * static_cast<float>(Levels.size()), 0);
    engine::Transform& parent = levelsParent ? levelsParent->transform() : transform();
    const int n = static_cast<int>(LevelBases.size());
    // With a limit of 5 the base at index 4 is the roof. The ground floor is tested first, so a
    // limit of 1 still gets the initial base.
    BuildingLevelBase* base = n == 0                                    ? make->CreateInitialBase(offset, parent)
                              : haveLevelsLimit && n + 1 == levelsLimit ? make->CreateRoofBase(offset, parent)
                                                                        : make->CreateBase(offset, parent);
    if (!base) return nullptr;

    // The price builds on the zone of the floor below. With a step of 50, no row for floor 3 and
    // floor 2 priced at 200, floor 3 costs 250; a ground floor without a row costs just the step.
    int lastPrice = 0;
    if (!Levels.empty() && Levels.back() && Levels.back()->Base && Levels.back()->Base->BuyingZone)
        lastPrice = Levels.back()->Base->BuyingZone->Price();
    const int floorNumber = static_cast<int>(Levels.size()) + 1;
    const int price = pricingsStorage ? pricingsStorage->PriceFor(floorNumber, lastPrice) : lastPrice;
    if (auto* zone = base->BuyingZone.Get()) zone->SetPrice(price);

    // Added only after the kind is chosen, so n is this base's index when the event goes out, and
    // listeners find it in LevelBases with its price set.
    LevelBases.emplace_back(base);
    LevelBaseCreated.Invoke(n);
    return base;
}

BuildingLevelBase* MultiStoreyBuilding::CreateInteractiveLevelBase() {
    BuildingLevelBase* base = CreateLevelBase();
    if (!base) return nullptr;
    if (Animations) Animations->LevelBaseAppearance(base->transform());
    engine::Ref<BuildingLevelBase> ref(base);
    // The callback keeps a Ref and not the raw pointer, since the base may be gone by the time a
    // design is picked.
    if (auto* selection = base->DesignSelection.Get())
        connections_ += selection->OnDesignSelected.Subscribe([this, ref](const FloorDesignPtr&) {
            auto* pending = ref.Get();
            if (!pending) return;
            // Opens the first stage and completes none. The -1 matters for a floor without stages:
            // 0 would equal its stage count and close the floor at once as a restored one.
            BuildingLevel* level = InstantiateLevel(*pending, 1, -1);
            if (level) FireDeclared(signalBus_, BuildingLevelInstantiated(level, this));
            ScheduleSave();
        });
    if (auto* zone = base->BuyingZone.Get()) {
        connections_ += zone->BuyEvent.AddListener([this](Player*) { ScheduleSave(); });
        connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
    }
    return base;
}

// Stages below stagesToComplete are opened and completed at once, and those from there up to
// stagesToActivate are left open. On a floor of three stages, 3 and 2 finish the first two and
// open the third; 4 and 3 are clamped to 3 and 3, which closes the floor.
BuildingLevel* MultiStoreyBuilding::InstantiateLevel(BuildingLevelBase& base, int stagesToActivate,
                                                     int stagesToComplete) {
    OnSelectDesign.Invoke();
    BuildingLevel* level = factory ? factory->CreateLevel(base, engine::Vector3(0, 0, 0), base.transform()) : nullptr;
    if (!level) return nullptr;
    Levels.emplace_back(level);
    LastLevel = level;
    level->Number = static_cast<int>(Levels.size());

    connections_ += level->OnCompleted.Subscribe([this](BuildingLevel& l) { OnLevelCompleted(l); });
    // Before the floor's own listener, which opens the next stage.
    for (auto& stage : level->Stages)
        if (stage) connections_ += stage->OnCompleted.Subscribe([this](Stage& s) { OnStageCompleted(s); });
    level->Activate();

    const int count = static_cast<int>(level->Stages.size());
    const int complete = std::clamp(stagesToComplete, -1, count);
    const int activate = std::clamp(stagesToActivate, 0, count);
    for (int i = 0; i < activate; ++i) {
        level->ActivateStage(i);
        if (i < complete) level->AutoCompleteStage(i);
    }
    if (complete < count) return level;

    // Restored finished: closed at once, without the completion a builder's last stage raises.
    if (level->Completing) level->Completing->Execute();
    level->Completed = true;
    // As in OnLevelEmpty, the floor that completes the building does not lengthen the elevator.
    if (!Completed()) AddElevatorLevel(static_cast<int>(Levels.size()) - 1);
    return level;
}

void MultiStoreyBuilding::OnStageCompleted(Stage& stage) {
    BuildingStageCompleted.Invoke(stage);
    FireDeclared(signalBus_, StageCompleted(&stage));
    ScheduleSave();
}

void MultiStoreyBuilding::OnLevelCompleted(BuildingLevel& level) {
    // Must be set before the tracker is asked, because OnLevelEmpty may run right here and works
    // on currentLevel.
    currentLevel = &level;
    LevelUnitsTracker* tracker = level.UnitsTracker.Get();
    if (!tracker || tracker->LevelEmpty()) {
        OnLevelEmpty();
    } else {
        emptied_ = tracker->OnLevelEmpty.Subscribe([this] { OnLevelEmpty(); });
    }
    // If the floor was already empty, its closing actions have run by now, and unless the building
    // is complete the next base has been requested too.
    LevelCompleted.Invoke(level);
    FireDeclared(signalBus_, BuildingLevelCompleted(&level));
}

void MultiStoreyBuilding::OnLevelEmpty() {
    // The tracker reports every leaving that empties it; the first one closes the floor.
    emptied_.Disconnect();
    auto* level = currentLevel.Get();
    if (!level) return;
    // Cleared before the closing actions, so a further call finds no floor and returns.
    currentLevel.Reset();
    if (level->Completing) level->Completing->Execute();
    if (Completed()) return;
    CreateInteractiveLevelBase();
    // A new base does not add to Levels, so this index is still that of the floor just closed.
    AddElevatorLevel(static_cast<int>(Levels.size()) - 1);
}

void MultiStoreyBuilding::AddElevatorLevel(int levelIndex) {
    // With a value of 2, the floors at index 0 and 1 add nothing and the third is the first to add
    // a level.
    if (levelIndex < addElevatorLevelsFrom) return;
    if (auto* elevator = Elevator.Get()) elevator->AddLevel();
}

// Rebuilds the floors from the ground up, since each base takes its height and price from the
// floors before it, then decides whether a base for sale belongs on top.
void MultiStoreyBuilding::InitializeFromSave(const BuildingState& state) {
    for (const BuildingLevelState& saved : state.LevelsStates) {
        if (haveLevelsLimit && static_cast<int>(LevelBases.size()) >= levelsLimit) {
            // Floors past the roof cannot be stood anywhere; the rest of a record that has them is ignored.
            engine::Log::Error("Building '{}': the save holds {} floors, more than its {}; the rest are dropped",
                               gameObject().name(), state.LevelsStates.size(), levelsLimit);
            break;
        }
        BuildingLevelBase* base = CreateLevelBase();
        if (!base) break;
        // Hidden but kept: CreateLevelBase reads this zone's price when it prices the next floor.
        if (auto* zone = base->BuyingZone.Get()) zone->gameObject().SetActive(false);
        if (auto* border = base->Border.Get()) border->SetActive(false);
        // CreateLevelBase does not listen to the selection, so the floor comes from the explicit
        // InstantiateLevel call below.
        if (auto* selection = base->DesignSelection.Get()) selection->DesignSelected(saved.DesignIndex);
        // A count below zero would open no stage at all and leave the floor unbuildable; one past the
        // floor's stages (or near the integer's end) is taken as the whole floor.
        const int done = std::clamp(saved.CompletedStagesCount, 0, std::numeric_limits<int>::max() - 1);
        BuildingLevel* level = InstantiateLevel(*base, done + 1, done);
        const int stages = level ? static_cast<int>(level->Stages.size()) : 0;
        if (level && (saved.CompletedStagesCount < 0 || saved.CompletedStagesCount > stages))
            engine::Log::Error("Building '{}': field 'LevelsStates[{}].CompletedStagesCount' {} is outside 0 to the floor's "
                               "{} stages; it is taken as {}",
                               gameObject().name(), &saved - state.LevelsStates.data(), saved.CompletedStagesCount, stages,
                               std::clamp(saved.CompletedStagesCount, 0, stages));
    }
    // An unfinished top floor gets no base above it yet; OnLevelEmpty brings that one later. No
    // bases at all means the record held no floor, only the state of the first base.
    if ((LastLevelCompleted() && !Completed()) || LevelBases.empty()) {
        BuildingLevelBase* base = CreateInteractiveLevelBase();
        BuyingZone* zone = base ? base->BuyingZone.Get() : nullptr;
        if (zone && state.DesignNotSelected) {
            zone->ReturnMoney();
        } else if (zone) {
            if (state.LastBuyingZone)
                zone->ResumeFrom(state.LastBuyingZone->PriceRemaining, state.LastBuyingZone->DurationRemaining,
                                 state.LastBuyingZone->TicksCount);
            // Just for the first base, with no floor built yet, and after ResumeFrom, so a payment
            // already made is in the zone by then.
            if (LevelBases.size() == 1) zone->GiveMissingMoney();
        }
    }
    FireDeclared(signalBus_, InitializedBuildingLevelFromSave{});
}

void MultiStoreyBuilding::ScheduleSave() {
    // Without a saver the building plays on and its progress is not kept.
    if (auto* s = saver.Get()) s->ScheduleSave();
}

}  // namespace game
