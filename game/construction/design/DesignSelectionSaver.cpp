#include "game/construction/design/DesignSelectionSaver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/construction/design/DesignSelection.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/timers/Timers.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<DesignSelectionSaver> STOREYLINE_UNIQUE_NAME(registration)("DesignSelectionSaver");
static const SaveTypeRegistration<LevelSaveableState, DesignSelectionState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.DesignSelectionState, Storeyline");

void DesignSelectionSaver::Awake() {
    if (!designSelection) designSelection = gameObject().GetComponent<DesignSelection>();
}

BuyingZone* DesignSelectionSaver::Zone() const {
    auto* pair = keysBuyZone.Get();
    return pair ? pair->BuyZone.Get() : nullptr;
}

void DesignSelectionSaver::Start() {
    if (BuyingZone* zone = Zone()) {
        connections_ += zone->BuyEvent.AddListener([this](Player*) {
            if (!state) state.emplace();
            state->Bought = true;
        });
        connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
    }
    if (auto* selection = designSelection.Get()) {
        connections_ += selection->DesignVariantActivated.Subscribe([this] { ScheduleSave(); });
        if (!state || !state->Bought) selection->HideVariants();
    }
    started_ = true;
    if (state) Restore();
}

void DesignSelectionSaver::OnDestroy() {
    connections_.Clear();
    if (resume_) resume_->Cancel();
}

DesignSelectionState DesignSelectionSaver::Serialize() {
    if (!state) state.emplace();
    state->SelectedDesignIndex = -1;
    if (auto* selection = designSelection.Get())
        for (size_t i = 0; i < selection->DesignVariants.size(); ++i)
            if (auto* variant = selection->DesignVariants[i].Get(); variant && variant->gameObject().activeSelf()) {
                state->SelectedDesignIndex = static_cast<int>(i);
                break;
            }
    // A bought spot's zone is done with: on a replay of the level it stands at its template's full
    // price, which must not be taken for what was paid.
    if (BuyingZone* zone = state->Bought ? nullptr : Zone()) state->BuyingZoneState = zone->Progress();
    return *state;
}

void DesignSelectionSaver::Deserialize(const DesignSelectionState& saved) {
    state = saved;
    // Objects restore once they have started; a record read before that waits for Start.
    if (started_) Restore();
}

void DesignSelectionSaver::Restore() {
    BuyingZone* zone = Zone();
    if (state->Bought && state->SelectedDesignIndex < 0) {
        // Paid but never chosen: the money goes back once and the spot is for sale again. The record
        // forgets the purchase at once, so a second reload cannot refund it again.
        if (zone) {
            zone->ReturnMoney();
            zone->ResetPrice();
        }
        state->Bought = false;
        ScheduleSave();
        return;
    }
    if (state->Bought) {
        if (auto* pair = keysBuyZone.Get()) pair->gameObject().SetActive(false);
        if (auto* selection = designSelection.Get()) {
            // Only the chosen look stands, however the template left the others. A bought spot is
            // never left bare: an index past its list (a save from another version of the level)
            // shows the last look.
            const int count = static_cast<int>(selection->DesignVariants.size());
            int index = state->SelectedDesignIndex;
            if (count > 0 && index >= count) {
                engine::Log::Error("Design spot '{}': field 'SelectedDesignIndex' {} is outside its {} designs; design {} "
                                   "is shown",
                                   gameObject().name(), index, count, count - 1);
                index = count - 1;
                state->SelectedDesignIndex = index;
            }
            selection->HideVariants();
            selection->ActivateInternal(index);
        }
        return;
    }
    // Any money already taken is resumed, a fully paid purchase included, so nobody pays twice.
    if (zone && state->BuyingZoneState.TicksCount > 0) {
        const BuyZoneData saved = state->BuyingZoneState;
        resume_ = Timers::Timer(
            0.1f,
            [this, saved] {
                if (BuyingZone* z = Zone()) z->ResumeFrom(saved.PriceRemaining, saved.DurationRemaining, saved.TicksCount);
            },
            {}, false, false, this);
    }
}

}  // namespace game
