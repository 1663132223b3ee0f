#include "game/construction/zones/BuyingZoneSaver.h"

#include "engine/core/GameObject.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<BuyingZoneSaver> STOREYLINE_UNIQUE_NAME(registration)("BuyingZoneSaver");
static const SaveTypeRegistration<LevelSaveableState, BuyingZoneState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.BuyingZoneState, Storeyline");

void BuyingZoneSaver::Awake() {
    if (!buyingZone) buyingZone = gameObject().GetComponent<BuyingZone>();
}

BuyingZoneState BuyingZoneSaver::Serialize() {
    if (!state) state.emplace();
    BuyingZone* zone = buyingZone.Get();
    if (zone && zone->Bought()) {
        // The last record may predate the final takes; a bought zone is kept as fully paid with no time
        // left, shown again by its step or not, so a reload restores it bought.
        state->PriceRemaining = 0;
        state->DurationRemaining = 0;
        state->TicksCount = zone->TicksCount();
    } else if (zone && zone->gameObject().activeInHierarchy()) {
        static_cast<BuyZoneData&>(*state) = zone->Progress();
    }
    return *state;
}

void BuyingZoneSaver::Start() {
    BuyingZone* zone = buyingZone.Get();
    if (!zone) return;
    // A zone paid in full whose time had run out was bought: it comes back bought. Money taken from one
    // still running is resumed, so the player never pays twice.
    if (state && state->TicksCount > 0) {
        if (state->PriceRemaining <= 0 && state->DurationRemaining <= 0)
            zone->RestoreBought(state->TicksCount);
        else
            zone->ResumeFrom(state->PriceRemaining, state->DurationRemaining, state->TicksCount);
    }
    connections_ += zone->BuyEvent.AddListener([this](Player*) { ScheduleSave(); });
    connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
    connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
}

}  // namespace game
