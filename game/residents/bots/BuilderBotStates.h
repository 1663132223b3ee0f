/*
 * Declares the states the builder bot's machine switches between. Each looks up its parts in
 * FindReferences, takes control of the bot in Enter or Update and gives back in Exit what must not
 * outlast it, such as a routine, a subscription or a stopping distance. Injected pointers and
 * template fields are public, while references found at run time are private. The states share no
 * data directly; they meet in the bot's movement control and the state machine.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/animations/ScaleAnimation.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/abilities/elevating/Elevatable.h"

#include <typeindex>
#include <unordered_map>

namespace engine::di {
class SignalBus;
}

namespace game {

class Bot;
class BotMovementControl;
class ClosestCollectableSearcher;
class ClosestSectionSearcher;
class ISection;
class UnitMovement;

// The temporary builder bot's states. Each finds the bot's parts on its own object or the bot's.
namespace NewStates {

// Walks from section to section of its floor's current stage; its building part builds whatever comes
// within reach.
class Building : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &Building::unitBuilding)
            .Field("FloorStoppingDistance", &Building::FloorStoppingDistance)
            .Field("WallStoppingDistance", &Building::WallStoppingDistance)
            .Field("WindowStoppingDistance", &Building::WindowStoppingDistance)
            .Field("FurnitureStoppingDistance", &Building::FurnitureStoppingDistance)
            .Field("DefaultStoppingDistance", &Building::DefaultStoppingDistance);
    }

    void FindReferences() override;
    void Enter() override;
    void Exit() override;

    // Comes from the template, not from FindReferences. Left empty, the bot counts as not
    // building, and walking alone keeps it at a section.
    engine::Ref<UnitBuilding> unitBuilding;
    // Smaller than the others, so by default the bot goes closer to a floor section (0.5) than to
    // a wall, window or piece of furniture (0.8).
    float FloorStoppingDistance = 0.5f;
    float WallStoppingDistance = 0.8f;
    float WindowStoppingDistance = 0.8f;
    float FurnitureStoppingDistance = 0.8f;
    // Also where it stops at a kind of section none of the others names.
    float DefaultStoppingDistance = 0.8f;

private:
    // Picks a section, walks to it and waits there, over and over. It runs across many frames and
    // switches to FloorDone itself.
    engine::Routine BuildingRoutine();
    float StoppingDistanceFor(const ISection& section) const;

    engine::Ref<BotMovementControl> botMovementControl;
    engine::Ref<UnitMovement> unitMovement;
    engine::Ref<ClosestSectionSearcher> closestSectionSearcher;
    // Filled in FindReferences from the fields above; kinds missing here fall back to
    // DefaultStoppingDistance.
    std::unordered_map<std::type_index, float> stoppingDistances;
    // Held so that Exit can stop the routine that Enter started.
    engine::RoutineHandle buildingRoutine;
};

// Walks over its floor's pick-ups until none is left.
class Collecting : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("DefaultStoppingDistance", &Collecting::DefaultStoppingDistance);
    }

    void FindReferences() override;
    void Update() override;
    void Exit() override;

    // Applied again on every Update, so a change takes effect on the next frame. At 0 the bot aims
    // for the pick-up's very position.
    float DefaultStoppingDistance = 0;

private:
    engine::Ref<BotMovementControl> botMovementControl;
    engine::Ref<ClosestCollectableSearcher> closestCollectableSearcher;
};

// Stands until the player rides the elevator, then follows.
class WaitForPlayerElevation : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WaitForPlayerElevation::SignalBus);
    }

    void FindReferences() override;
    void Enter() override;
    void Exit() override;

    // Injected. While it is null the state subscribes to nothing and just stands.
    engine::di::SignalBus* SignalBus = nullptr;

private:
    engine::Ref<BotMovementControl> botMovementControl;
    engine::Ref<UnitMovement> unitMovement;
    // Lives from Enter to Exit, so the player's signal counts only while the bot waits.
    engine::Connection elevating;
};

// Sends the bot to the elevator of the current level area's building and passes on to Elevating
// when the bot's Elevatable enters a zone. Arriving at the destination does not end the state;
// only the zone event does.
class MoveToElevator : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MoveToElevator::LevelParent)
            .Field("stoppingDistance", &MoveToElevator::stoppingDistance)
            .Field("elevatable", &MoveToElevator::elevatable);
    }

    void FindReferences() override;
    void Enter() override;
    void Exit() override;

    // Asked in Enter for the current level, so the elevator is found anew each time and not kept
    // between levels.
    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    float stoppingDistance = 0;
    engine::Ref<Elevatable> elevatable;

private:
    engine::Ref<BotMovementControl> botMovementControl;
    // The elevator's object while the state is active; Exit clears it.
    engine::Ref<engine::GameObject> target;
    // Must be cut in Exit, or a zone entered later would force the bot into Elevating again.
    engine::Connection entered;
};

// Covers the ride itself: it waits for the bot's Elevatable to leave the zone and then reports
// through FloorDone. It has no Update and does not touch the movement control.
class Elevating : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("elevatable", &Elevating::elevatable);
    }

    void FindReferences() override;
    void Enter() override;
    void Exit() override;

    engine::Ref<Elevatable> elevatable;

private:
    // Connected in Enter and cut in Exit, so leaving a zone in another state does not end the
    // bot's work.
    engine::Connection exited;
};

// Stands, shrinks away and reports the bot done.
class FloorDone : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FloorDone::SignalBus).Field("scaleAnimation", &FloorDone::scaleAnimation);
    }

    void FindReferences() override;
    // There is no Exit to match: the control stays disabled, so a state entered after this one
    // would have to enable it before walking.
    void Enter() override;

    engine::di::SignalBus* SignalBus = nullptr;
    // Optional. With it the finished signal waits for the shrinking to complete; without it the
    // signal goes out within Enter.
    engine::Ref<ScaleAnimation> scaleAnimation;

private:
    engine::Ref<game::Bot> bot;
    engine::Ref<UnitMovement> unitMovement;
    engine::Ref<BotMovementControl> botMovementControl;
};

// Keeps the bot on the spot with its agent aligned to the body. It enters no other state by
// itself, so the change has to come from outside.
class Idle : public UnitState {
public:
    void FindReferences() override;
    void Enter() override;

private:
    engine::Ref<BotMovementControl> botMovementControl;
};

}  // namespace NewStates
}  // namespace game
