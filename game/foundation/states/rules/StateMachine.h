#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/foundation/states/rules/State.h"
#include "game/foundation/states/rules/Transition.h"

#include <vector>

namespace game::rules {

// A state machine that switches by itself: each frame the first transition whose rule holds leads on.
// The transitions on the machine's own object lead out of any state; the current state's own ones are
// followed as far as their rules already hold, and only the last state reached is entered.
class StateMachine : public engine::Component {
public:
    engine::Ref<State> initialState;
    std::vector<engine::Ref<Transition>> transitions;
    // Raised after every switch the machine makes by itself.
    engine::Event<State*> OnStateChanged;

    // Enters the initial state.
    void Initialize();
    // Makes the state current, switches its object on and enters it; the current one is not exited.
    void Enter(State& state);
    void ReEnter();
    void ExitCurrentState();
    // Exits the current state, then switches the machine's object off.
    void Stop();
    State* CurrentState() const { return state.Get(); }

    void Awake() override;
    void Start() override { Initialize(); }
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("initialState", &StateMachine::initialState);
        r.Field("transitions", &StateMachine::transitions);
        r.Method("ReEnter", &StateMachine::ReEnter);
        r.Method("ExitCurrentState", &StateMachine::ExitCurrentState);
        r.Method("Stop", &StateMachine::Stop);
    }

private:
    State* NextState() const;
    static State* Follow(State& from, std::vector<State*>& visited);

    engine::Ref<State> state;
};

}  // namespace game::rules
