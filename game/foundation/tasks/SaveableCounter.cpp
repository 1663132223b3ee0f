/*
 * Counts up to a target, raising OnCountReached on arrival and scheduling a save for each step
 * taken. The count alone is saved; whether the target is reached is worked out from it each time.
 */
#include "game/foundation/tasks/SaveableCounter.h"

#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<SaveableCounter> STOREYLINE_UNIQUE_NAME(registration)("SaveableCounter");
static const SaveTypeRegistration<LevelSaveableState, CounterState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.CounterState, Storeyline");

void SaveableCounter::Start() {
    if (CountReached()) OnCountReached.Invoke();
}

void SaveableCounter::Count() {
    // With a target of 3, the third call raises the event and a fourth does nothing.
    if (CountReached()) return;
    ++currentCount;
    if (CountReached()) OnCountReached.Invoke();
    ScheduleSave();
}

// Raises the event on every call once the target is reached, not just the first time.
void SaveableCounter::Check() {
    if (CountReached()) OnCountReached.Invoke();
}

CounterState SaveableCounter::Serialize() {
    CounterState state;
    state.Count = currentCount;
    return state;
}

void SaveableCounter::Deserialize(const CounterState& state) { currentCount = state.Count; }

}  // namespace game
