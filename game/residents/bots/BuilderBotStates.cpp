/*
 * Runs the builder bot as a set of states that switch themselves. Building and Collecting both end
 * in FloorDone when their searcher has nothing left; WaitForPlayerElevation leads to
 * MoveToElevator, then Elevating, then FloorDone, driven by a player signal and the elevation zone
 * events. States steer through the shared BotMovementControl, so one that disables it or changes
 * its stopping distance has to think of the next. FloorDone fires BotFinishedWork as the last
 * step.
 */
#include "game/residents/bots/BuilderBotStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "game/animations/ScaleAnimation.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/furniture/FurnitureSection.h"
#include "game/construction/sections/FloorSection.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/residents/bots/BotSignals.h"
#include "game/abilities/building/ClosestSectionSearcher.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/abilities/collecting/ClosestCollectableSearcher.h"
#include "game/abilities/elevating/Elevatable.h"
#include "game/economy/pickups/ICollectable.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const engine::ComponentRegistration<BotStateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("BotStateMachine");

namespace NewStates {

static const engine::ComponentRegistration<Building> STOREYLINE_UNIQUE_NAME(buildingRegistration)("NewStates.Building");
static const engine::ComponentRegistration<Collecting> STOREYLINE_UNIQUE_NAME(collectingRegistration)("NewStates.Collecting");
static const engine::ComponentRegistration<WaitForPlayerElevation> STOREYLINE_UNIQUE_NAME(waitRegistration)("NewStates.WaitForPlayerElevation");
static const engine::ComponentRegistration<MoveToElevator> STOREYLINE_UNIQUE_NAME(moveRegistration)("NewStates.MoveToElevator");
static const engine::ComponentRegistration<Elevating> STOREYLINE_UNIQUE_NAME(elevatingRegistration)("NewStates.Elevating");
static const engine::ComponentRegistration<FloorDone> STOREYLINE_UNIQUE_NAME(doneRegistration)("NewStates.FloorDone");
static const engine::ComponentRegistration<Idle> STOREYLINE_UNIQUE_NAME(idleRegistration)("NewStates.Idle");

namespace {

// Standing still is walking to where it stands.
void Stand(BotMovementControl& control) { control.SetDestination(control.transform().position()); }

}  // namespace

// The table copies the four distances as they are now, so changing those fields later has no
// effect until this runs again. DefaultStoppingDistance is not copied and is read at each lookup.
void Building::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
    unitMovement = FindReference<UnitMovement>();
    closestSectionSearcher = FindReference<ClosestSectionSearcher>();
    stoppingDistances = {
        {typeid(FloorSection), FloorStoppingDistance},
        {typeid(WallSection), WallStoppingDistance},
        {typeid(WindowSection), WindowStoppingDistance},
        {typeid(FurnitureSection), FurnitureStoppingDistance},
    };
}

void Building::Enter() { buildingRoutine = StartCoroutine(BuildingRoutine()); }

// Stops the walk with the state; otherwise the routine would go on setting destinations while
// another state steers the bot.
void Building::Exit() { buildingRoutine.Stop(); }

float Building::StoppingDistanceFor(const ISection& section) const {
    // The key is the section's exact run-time type, so a class derived from WallSection would not
    // match WallSection and gets the default distance.
    auto it = stoppingDistances.find(typeid(section));
    return it == stoppingDistances.end() ? DefaultStoppingDistance : it->second;
}

engine::Routine Building::BuildingRoutine() {
    for (;;) {
        auto* searcher = closestSectionSearcher.Get();
        // Asked anew before each section, so the state ends when the searcher reports no
        // uncompleted stages, not when one section is finished. A missing searcher ends it too.
        if (!searcher || !searcher->HaveUncompletedStages()) {
            stateMachine->Enter<FloorDone>();
            co_return;
        }
        ISection* section = searcher->FindRandomSection();
        if (!section) {
            // Stages remain but no section is on offer yet. Without this wait the loop would spin
            // inside one frame and never give control back.
            co_await engine::NextFrame{};
            continue;
        }
        // Sections are components; one destroyed while the bot walks to it reads as done.
        engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(section));
        if (auto* control = botMovementControl.Get()) {
            control->SetDestination(section->BuildingPosition().position());
            control->SetStoppingDistance(StoppingDistanceFor(*section));
        }
        for (;;) {
            // The three flags are sampled before the frame wait and judged after it, so the
            // section is not touched again once a frame has passed and it may be gone. The alive
            // test comes first for the same reason.
            const bool done = !alive || section->Completed();
            const bool building = unitBuilding && unitBuilding->Building;
            const bool moving = unitMovement && unitMovement->Moving;
            co_await engine::NextFrame{};
            // A finished section is left even while the bot still walks. An unfinished one is kept
            // as long as the bot builds or moves: building false and moving true stays, both false
            // goes back to the outer loop for a new pick.
            if (done || (!building && !moving)) break;
        }
    }
}

void Collecting::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
    closestCollectableSearcher = FindReference<ClosestCollectableSearcher>();
}

// The closest pick-up is looked up each frame, so the bot turns to the next one as soon as the
// searcher's answer changes. With none left, the destination becomes its own position before the
// switch, which ends the last walk.
void Collecting::Update() {
    auto* control = botMovementControl.Get();
    if (!control) return;
    auto* searcher = closestCollectableSearcher.Get();
    ICollectable* closest = searcher ? searcher->ClosestCollectable() : nullptr;
    control->SetStoppingDistance(DefaultStoppingDistance);
    control->SetDestination(closest ? closest->Transform().position() : control->transform().position());
    if (!closest) stateMachine->Enter<FloorDone>();
}

// Puts the shared control back to a distance of 0, so this state's own value does not leak into
// the next.
void Collecting::Exit() {
    if (auto* control = botMovementControl.Get()) control->SetDefaultStoppingDistance();
}

void WaitForPlayerElevation::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
    unitMovement = FindReference<UnitMovement>();
}

// Disabling the control stops steering, and the zero direction clears the last one handed to the
// movement. The signal is then the state's only way on.
void WaitForPlayerElevation::Enter() {
    if (auto* control = botMovementControl.Get()) control->Disable();
    if (auto* movement = unitMovement.Get()) movement->SetMovementDirection({0, 0, 0});
    if (SignalBus)
        elevating = SignalBus->Subscribe<PlayerStartedElevating>([this] { stateMachine->Enter<MoveToElevator>(); });
}

void WaitForPlayerElevation::Exit() {
    // Before the next state walks: a disabled control ignores destinations.
    if (auto* control = botMovementControl.Get()) control->Enable();
    // Without this a later ride of the player would throw the bot back into MoveToElevator from
    // whatever state it is in.
    elevating.Disconnect();
}

void MoveToElevator::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
    // An Elevatable set in the template wins; the search only fills an empty reference.
    if (!elevatable) elevatable = FindReference<Elevatable>();
}

void MoveToElevator::Enter() {
    auto* control = botMovementControl.Get();
    if (control) control->SetDefaultStoppingDistance();
    // Each link of area, building and elevator may be absent. The target is then null and no
    // destination is set, but the zone is still listened for, so the bot moves on if it enters one
    // by other means.
    auto* area = CurrentLevelArea(LevelParent);
    auto* building = area ? area->Building.Get() : nullptr;
    auto* elevator = building ? building->Elevator.Get() : nullptr;
    target = elevator ? engine::Ref<engine::GameObject>(&elevator->gameObject()) : nullptr;
    if (control && target) control->SetDestination(target->transform().position());
    // Any elevation zone counts, since the handler ignores which one was entered.
    if (auto* e = elevatable.Get())
        entered = e->EnteredElevationZone().Subscribe([this](ElevationZone&) { stateMachine->Enter<Elevating>(); });
}

void MoveToElevator::Exit() {
    entered.Disconnect();
    target = nullptr;
}

void Elevating::FindReferences() {
    UnitState::FindReferences();
    if (!elevatable) elevatable = FindReference<Elevatable>();
}

// Gives no movement orders. Leaving a zone is taken as the end of the ride and leads straight to
// FloorDone.
void Elevating::Enter() {
    if (auto* e = elevatable.Get())
        exited = e->ExitedElevationZone().Subscribe([this](ElevationZone&) { stateMachine->Enter<FloorDone>(); });
}

void Elevating::Exit() { exited.Disconnect(); }

void FloorDone::FindReferences() {
    UnitState::FindReferences();
    bot = FindReference<game::Bot>();
    unitMovement = FindReference<UnitMovement>();
    botMovementControl = FindReference<BotMovementControl>();
}

// Brings the bot to rest first, so it does not walk on while it shrinks.
void FloorDone::Enter() {
    if (auto* control = botMovementControl.Get()) control->Disable();
    if (auto* movement = unitMovement.Get()) movement->SetMovementDirection({0, 0, 0});
    // Kept as one callable because it runs either at the end of the scale animation or at once
    // when there is none. The signal carries the bot's reference, from which RemoveBotCommand
    // finds the object to destroy.
    auto finished = [this] {
        if (SignalBus) SignalBus->Fire(BotFinishedWork{bot});
    };
    if (auto* animation = scaleAnimation.Get())
        animation->Scale().OnComplete(finished);
    else
        finished();
}

void Idle::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
}

// The destination is set to the bot's own position, which drops any older one, and the agent is
// then put back on the body. If the control is disabled, the destination is ignored and only the
// reset is asked for.
void Idle::Enter() {
    if (auto* control = botMovementControl.Get()) {
        Stand(*control);
        control->ResetPosition();
    }
}

}  // namespace NewStates
}  // namespace game
