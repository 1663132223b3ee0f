/*
 * Picks a buying zone the player can afford and keeps the hint turned toward it. Start settles the
 * list of zones and subscribes to their lock and purchase events; each event runs SearchTarget,
 * whose result LateUpdate follows until that zone is bought, hidden or gone.
 */
#include "game/abilities/hints/BuyZoneHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/flow/LevelArea.h"

namespace game {

static const engine::ComponentRegistration<BuyZoneHint> STOREYLINE_UNIQUE_NAME(registration)("BuyZoneHint");

void BuyZoneHint::Start() {
    // A list set up beforehand wins, then the level area's own list, and last a scan under the
    // area, or under this object when there is no area.
    if (ZonesBuy.empty()) {
        auto* area = gameObject().GetComponentInParent<LevelArea>();
        if (area && !area->ZonesBuy.empty()) {
            ZonesBuy = area->ZonesBuy;
        } else {
            engine::GameObject& root = area ? area->gameObject() : gameObject();
            for (auto* zone : root.GetComponentsInChildren<BuyingZone>(true)) ZonesBuy.emplace_back(zone);
        }
    }
    for (auto& ref : ZonesBuy) {
        auto* zone = ref.Get();
        if (!zone) continue;
        connections_ += zone->LockStatusChanged.Subscribe([this](bool) { SearchTarget(); });
        connections_ += zone->BuyEvent.AddListener([this](Player*) { SearchTarget(); });
    }
    SearchTarget();
}

void BuyZoneHint::SearchTarget() {
    // Without a wallet, only a zone with nothing left to pay qualifies.
    const int balance = Wallet ? Wallet->Balance() : 0;
    for (auto& ref : ZonesBuy) {
        auto* zone = ref.Get();
        // List order decides, not distance or price: with a balance of 50 and 80, 50 and 20 left
        // to pay, the second zone is taken.
        if (zone && zone->gameObject().activeInHierarchy() && !zone->Bought() && zone->Unlocked &&
            zone->PriceRemaining() <= balance) {
            targetBuyingZone = ref;
            enabled = true;
            return;
        }
    }
    targetBuyingZone.Reset();
    enabled = false;
    if (auto* a = arrow.Get()) a->Hide();
}

void BuyZoneHint::LateUpdate() {
    if (!enabled) return;
    auto* zone = targetBuyingZone.Get();
    // A zone restored as bought, or hidden, without an event of its own is no target either.
    if (!zone || zone->Bought() || !zone->gameObject().activeInHierarchy()) {
        SearchTarget();
        return;
    }
    PointHintAt(transform(), zone->transform().position(), triggerDistance, arrow.Get());
}

}  // namespace game
