/*
 * Turns an area's completion into a saved flag and a single run of OnComplete. A dig finished now
 * arrives through the DiggingComplete subscription. A loaded record arrives through Deserialize,
 * and Restore then completes the area so that it takes the same path.
 */
#include "game/construction/digging/GroundDiggingSaver.h"

#include "engine/core/GameObject.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<GroundDiggingSaver> STOREYLINE_UNIQUE_NAME(registration)("GroundDiggingSaver");
static const SaveTypeRegistration<LevelSaveableState, GroundDiggingState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.GroundDiggingState, Storeyline");

void GroundDiggingSaver::Awake() {
    if (!groundDigging) groundDigging = gameObject().GetComponent<GroundDigging>();
}

void GroundDiggingSaver::Start() {
    started_ = true;
    // Subscribed before Restore, since AutoComplete raises the completion and the listener has to
    // be there to hear it.
    if (GroundDigging* area = groundDigging.Get())
        connection_ = area->DiggingComplete.Subscribe([this] { OnDiggingComplete(); });
    Restore();
}

void GroundDiggingSaver::Deserialize(const GroundDiggingState& record) {
    state = record;
    // Before Start there is no subscription, so the record just waits in state until Start
    // restores from it.
    if (started_) Restore();
}

void GroundDiggingSaver::Restore() {
    if (!state || !state->Completed) return;
    GroundDigging* area = groundDigging.Get();
    // The area's completion comes back through OnDiggingComplete, which runs OnComplete; running it here
    // as well would, for instance, advance a level step twice.
    if (area && !area->Completed()) area->AutoComplete();
    // With no area or no live connection the event cannot come back, so OnComplete is run
    // directly.
    if (!area || !connection_.Connected()) InvokeOnce();
}

void GroundDiggingSaver::OnDiggingComplete() {
    if (!state) state.emplace();
    state->Completed = true;
    InvokeOnce();
    ScheduleSave();
}

void GroundDiggingSaver::InvokeOnce() {
    if (invoked_) return;
    invoked_ = true;
    OnComplete.Invoke();
}

GroundDiggingState GroundDiggingSaver::Serialize() {
    if (!state) state.emplace();
    return *state;
}

}  // namespace game
