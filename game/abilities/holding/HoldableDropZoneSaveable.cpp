/*
 * Remembers in the level's save that a drop zone has been used. Start listens for a drop only
 * while the state is unused; the first drop marks it, tells OnUsed and the signal bus, and
 * schedules a save.
 */
#include "game/abilities/holding/HoldableDropZoneSaveable.h"

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/abilities/holding/HoldableZones.h"

namespace game {

static const engine::ComponentRegistration<HoldableDropZoneSaveable> STOREYLINE_UNIQUE_NAME(registration)("HoldableDropZoneSaveable");
static const SaveTypeRegistration<LevelSaveableState, DropZoneState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.DropZoneState, Storeyline");

void DeclareHoldingSignals(engine::di::SignalBus& bus) { bus.DeclareSignal<DropZoneUsed>(); }

void HoldableDropZoneSaveable::Start() {
    if (!state_) state_.emplace();
    if (state_->Used) return;
    if (auto* zone = dropZone.Get()) dropped_ = zone->HoldableDropped.AddListener([this](Holdable&) { OnDropped(); });
}

void HoldableDropZoneSaveable::OnDropped() {
    // Disconnected first, so a further drop cannot report again.
    dropped_.Disconnect();
    if (!state_) state_.emplace();
    state_->Used = true;
    OnUsed.Invoke();
    if (signalBus_ && signalBus_->IsDeclared<DropZoneUsed>()) signalBus_->Fire(DropZoneUsed{dropZone.Get()});
    ScheduleSave();
}

DropZoneState HoldableDropZoneSaveable::Serialize() {
    if (!state_) state_.emplace();
    return *state_;
}

void HoldableDropZoneSaveable::Deserialize(const DropZoneState& state) {
    state_ = state;
    if (!state_->Used) return;
    // Start may already have subscribed. Only OnUsed is raised for a restored state; the signal
    // and the new save belong to the drop itself.
    dropped_.Disconnect();
    OnUsed.Invoke();
}

}  // namespace game
