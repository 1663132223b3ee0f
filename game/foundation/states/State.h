#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

// Base of every state of a simple state machine: one component per state, on an object of its own that
// is switched on exactly while the state is active.
class State : public engine::Component, public IState {
public:
    // Lets the state find the components it works with; the machine calls it before the first Enter.
    virtual void FindReferences() = 0;

protected:
    // The first T on this object or its ancestors, inactive ones included.
    template <class T>
    T* FindReference() const {
        return gameObject().template GetComponentInParent<T>(true);
    }
};

template <class TState>
class SimpleStateMachine;

// A state of the family TState, knowing the machine that owns it. Concrete states override Enter and
// Exit.
template <class TState, class TMachine = SimpleStateMachine<TState>>
class TypedState : public State {
public:
    void FindReferences() override { stateMachine = FindReference<TMachine>(); }
    void Enter() override {}
    void Exit() override {}

protected:
    TMachine* stateMachine = nullptr;
};

}  // namespace game
