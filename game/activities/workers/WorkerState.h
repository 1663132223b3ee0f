#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace engine {
class Transform;
}

namespace game {

class BotMovementControl;

// Base of a hired worker's states. A worker family is a set of these, each registered as a component
// under its family's name ("Cafe.MakeDrinks"); the level places the worker as an instance of
// "Templates/Workers/WorkerBot" and adds its states, which name the level's own stations and stacks,
// as children of that instance (one object per state, under "States"), with the machine's
// initialState set by an override. Hiring, speed levels and the save are the worker slot's
// (BotLeveling, BotSaveable) and know nothing of the family.
//
// A state decides only where the bot walks and when it switches; products, rings, balls and bushes
// change hands through the activity objects' own contact logic while the bot stands in their zones.
class WorkerState : public UnitState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("holder", &WorkerState::holder);
    }

    void FindReferences() override;
    void Exit() override {
        StopWork();
        walking_ = false;
    }

protected:
    // One routine at a time: starting another stops the one running.
    void Run(engine::Routine routine);
    void StopWork() { routine_.Stop(); }
    void WalkTo(const engine::Vector3& point);
    void WalkTo(const engine::Transform* target);
    // Standing still is walking to where it stands.
    void Stand();
    bool Reached() const;
    engine::Vector3 Position() const;
    BotMovementControl* Control() const { return botMovementControl.Get(); }
    // The carried stack: the one the template names, or else the bot's own.
    UnitStackHolder* Holder() const { return holder.Get(); }
    bool HolderFull() const;
    bool HolderEmpty() const;

    engine::Ref<BotMovementControl> botMovementControl;

public:
    engine::Ref<UnitStackHolder> holder;

private:
    engine::RoutineHandle routine_;
    engine::Vector3 lastDestination_{0, 0, 0};
    bool walking_ = false;
};

}  // namespace game
