/*
 * Gathers a state's outgoing transitions and keeps its object off until the machine enters it.
 */
#include "game/foundation/states/rules/State.h"

#include "engine/core/GameObject.h"

namespace game::rules {

void State::FindReferences() {
    // An authored list, or one from an earlier call, is kept, so repeated calls add no duplicates.
    if (!transitions.empty()) return;
    for (auto* t : gameObject().GetComponents<Transition>()) transitions.emplace_back(t);
}

void State::Awake() {
    if (!entering_) gameObject().SetActive(false);
}

}  // namespace game::rules
