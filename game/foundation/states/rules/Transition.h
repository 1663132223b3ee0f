#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/foundation/states/rules/Rule.h"

namespace game::rules {

class State;

// A way out of the state on whose object it sits (or out of any state, on the machine's object): to its
// target while its rule holds.
class Transition : public engine::Component {
public:
    engine::Ref<Rule> rule;
    engine::Ref<State> state;

    State* To() const { return state.Get(); }
    // A transition without a rule never fires.
    bool IsValid() const { return rule && rule->IsValid(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("rule", &Transition::rule);
        r.Field("state", &Transition::state);
    }
};

}  // namespace game::rules
