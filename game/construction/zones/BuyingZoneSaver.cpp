#include "game/construction/zones/BuyingZoneSaver.h"

#include "engine/core/GameObject.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<BuyingZoneSaver> registration("BuyingZoneSaver");
static const SaveTypeRegistration<LevelSaveableState, BuyingZoneState> stateType(
    "Storeyline.BuyingZoneState, Storeyline");

void BuyingZoneSaver::Awake() {
    if (!buyingZone) buyingZone = gameObject().GetComponent<BuyingZone>();
}

BuyingZoneState BuyingZoneSaver::Serialize() {
    if (!state) state.emplace();
    BuyingZone* zone = buyingZone.Get();
    if (zone && zone->gameObject().activeInHierarchy()) {
        state->PriceRemaining = zone->PriceRemaining();
        state->DurationRemaining = zone->DurationRemaining();
        state->TicksCount = zone->TicksCount();
    } else if (zone && zone->Bought()) {
        // The last record may predate the final takes; a bought zone is kept as fully paid, so a reload
        // never asks for the money again.
        state->PriceRemaining = 0;
        state->DurationRemaining = 0;
        state->TicksCount = zone->TicksCount();
    }
    return *state;
}

void BuyingZoneSaver::Start() {
    BuyingZone* zone = buyingZone.Get();
    if (!zone) return;
    // Any money taken is resumed, a fully paid zone included, so the player never pays twice.
    if (state && state->TicksCount > 0) zone->ResumeFrom(state->PriceRemaining, state->DurationRemaining, state->TicksCount);
    connections_ += zone->BuyEvent.AddListener([this](Player*) { ScheduleSave(); });
    connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
    connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
}

}  // namespace game
