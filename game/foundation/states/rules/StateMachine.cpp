/*
 * Drives the rule-based states. Awake collects transitions and prepares their rules, Start enters
 * the initial state, and each Update asks NextState for a target, then exits the old state, enters
 * the new one and raises OnStateChanged, in that order. Transitions on the machine are tried
 * before those of the current state.
 */
#include "game/foundation/states/rules/StateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game::rules {

static const engine::ComponentRegistration<StateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("StateMachine");
static const engine::ComponentRegistration<Transition> STOREYLINE_UNIQUE_NAME(transitionRegistration)("Transition");

void StateMachine::Awake() {
    if (transitions.empty())
        for (auto* t : gameObject().GetComponents<Transition>()) transitions.emplace_back(t);
    for (auto* s : gameObject().GetComponentsInChildren<State>(true)) {
        s->FindReferences();
        for (auto& t : s->transitions)
            if (t && t->rule) t->rule->FindReferences();
    }
    for (auto& t : transitions)
        if (t && t->rule) t->rule->FindReferences();
}

void StateMachine::Initialize() {
    if (State* initial = initialState.Get())
        Enter(*initial);
    else
        engine::Log::Error("State machine on \"{}\" has no initial state", gameObject().name());
}

void StateMachine::Enter(State& next) {
    // Set before the state's own Enter runs, so code called from there already sees it as current.
    state = engine::Ref<State>(&next);
    next.entering_ = true;
    next.gameObject().SetActive(true);
    next.entering_ = false;
    next.Enter();
}

void StateMachine::ReEnter() {
    if (State* current = state.Get()) Enter(*current);
}

// The reference to the state is kept, so ReEnter can switch the same state on again afterwards.
void StateMachine::ExitCurrentState() {
    if (State* current = state.Get()) {
        current->Exit();
        current->gameObject().SetActive(false);
    }
}

void StateMachine::Stop() {
    ExitCurrentState();
    gameObject().SetActive(false);
}

void StateMachine::Update() {
    if (!state) return;
    State* next = NextState();
    if (!next) return;
    ExitCurrentState();
    Enter(*next);
    OnStateChanged.Invoke(next);
}

State* StateMachine::NextState() const {
    State* current = state.Get();
    // Skipping the current state as a target keeps a machine-wide rule that stays true from
    // restarting it every frame.
    for (auto& t : transitions)
        if (t && t->To() && t->To() != current && t->IsValid()) return t->To();
    std::vector<State*> visited;
    // Update has checked that there is a current state, which this dereference relies on.
    return Follow(*current, visited);
}

// Takes the first open transition and looks deeper from its target. If A leads to B and B to C,
// with both rules true, the result from A is C; when B cannot be exited, or C's rule is false, it
// is B. Null means no transition is open. The visited list ends loops: with A to B and B back to
// A, the search stops at B.
State* StateMachine::Follow(State& from, std::vector<State*>& visited) {
    visited.push_back(&from);
    for (auto& t : from.transitions) {
        State* target = t ? t->To() : nullptr;
        if (!target || std::find(visited.begin(), visited.end(), target) != visited.end() || !t->IsValid()) continue;
        if (!target->CanBeExited()) return target;
        State* deeper = Follow(*target, visited);
        return deeper ? deeper : target;
    }
    return nullptr;
}

}  // namespace game::rules
