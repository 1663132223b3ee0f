#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/foundation/states/rules/Transition.h"

#include <vector>

namespace game::rules {

class IState {
public:
    virtual ~IState() = default;
    virtual bool CanBeExited() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

// A state of a rule-driven machine: a component on an object of its own, which is on while the state is
// current, with the transitions on that object leading out of it.
class State : public engine::Component, public IState {
public:
    // A state passed through on the way to a deeper one must allow it; false stops the chain here.
    bool canBeExited = true;
    std::vector<engine::Ref<Transition>> transitions;

    bool CanBeExited() const override { return canBeExited; }
    // Collects the transitions on the state's object, unless authored.
    virtual void FindReferences();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("canBeExited", &State::canBeExited);
        r.Field("transitions", &State::transitions);
    }

private:
    friend class StateMachine;
    // Set while the machine switches the object on to enter it, so a state first woken that way stays on.
    bool entering_ = false;
};

}  // namespace game::rules
