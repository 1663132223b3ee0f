/*
 * Raises the task events when a tutorial step is activated, then listens for bundles taken from
 * the pile and records the take in the level state.
 */
#include "game/economy/piles/CollectablesPaletteObserver.h"

#include "engine/core/Reflection.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<CollectablesPaletteObserver> STOREYLINE_UNIQUE_NAME(registration)("CollectablesPaletteObserver");
static const SaveTypeRegistration<LevelSaveableState, PaletteObserverState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.PaletteObserverState, Storeyline");

void CollectablesPaletteObserver::Start() {
    // With no restored state a fresh one has Collected false, so nothing is reported below.
    if (!state_) state_.emplace();
    if (state_->Collected) PlayerCollected.Invoke();
}

void CollectablesPaletteObserver::Activate() {
    FinishTask.Invoke();
    ExecuteTask.Invoke();
    auto* palette = collectablesPalette.Get();
    // Both task events have fired by now, so a missing pile only means that no take is heard.
    if (!palette) return;
    collected_ = palette->Collected.Subscribe([this] {
        PlayerCollected.Invoke();
        if (!state_) state_.emplace();
        // The pile saves the level right after this take, which stores the flag too.
        state_->Collected = true;
    });
}

PaletteObserverState CollectablesPaletteObserver::Serialize() {
    if (!state_) state_.emplace();
    return *state_;
}

}  // namespace game
