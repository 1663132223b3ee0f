/*
 * Keeps a saved flag in step with an upgrader: an upgrade during play sets it and schedules a
 * save, and a restored flag replays the upgrade.
 */
#include "game/offers/UpgradeSaver.h"

#include "game/offers/ActivityUpgrader.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<UpgradeSaver> STOREYLINE_UNIQUE_NAME(registration)("UpgradeSaver");
static const SaveTypeRegistration<LevelSaveableState, UpgradeState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.UpgradeState, Storeyline");

void UpgradeSaver::Start() {
    // Fills only an empty state, so one restored earlier is kept.
    if (!state) state.emplace();
    Listen();
}

void UpgradeSaver::Listen() {
    // An existing connection is kept, so repeated calls do not subscribe twice.
    if (upgraded_.Connected() || !activityUpgrader) return;
    upgraded_ = activityUpgrader->OnUpgrade.Subscribe([this] {
        if (restoring_) return;
        if (!state) state.emplace();
        state->IsUpgrade = true;
        OnUpgraded.Invoke();
        ScheduleSave();
    });
}

UpgradeState UpgradeSaver::Serialize() {
    if (!state) state.emplace();
    return *state;
}

void UpgradeSaver::Deserialize(const UpgradeState& restored) {
    state = restored;
    if (!restored.IsUpgrade) return;
    if (keysBuyZoneContainer) keysBuyZoneContainer->SetActive(false);
    if (auto* upgrader = activityUpgrader.Get()) {
        // Upgrade raises OnUpgrade before it returns; the flag stops that from scheduling a save
        // and from invoking OnUpgraded a second time.
        restoring_ = true;
        upgrader->Upgrade();
        restoring_ = false;
    }
    OnUpgraded.Invoke();
}

}  // namespace game
