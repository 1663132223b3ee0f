/*
 * Draws the zone's state from its events: payment updates go to ShowShare, lock changes to
 * ShowLock. Each image, label and look is optional and skipped when not set.
 */
#include "game/construction/zones/BuyingZoneView.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/tools/IntExtensions.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuyingZoneView> STOREYLINE_UNIQUE_NAME(registration)("BuyingZoneView");

void BuyingZoneView::Start() {
    if (!buyingZone) buyingZone = gameObject().GetComponentInParent<BuyingZone>(true);
    BuyingZone* zone = buyingZone.Get();
    if (!zone) return;
    connections_ += zone->OnProcessUpdated.Subscribe([this](float share) { ShowShare(share); });
    connections_ += zone->LockStatusChanged.Subscribe([this](bool unlocked) { ShowLock(unlocked); });
    // The events report only later changes, so the present state is drawn once here; for a zone
    // that is already unlocked this raises Unlocked too.
    ShowShare(zone->PaidShare());
    ShowLock(zone->Unlocked);
}

void BuyingZoneView::ShowShare(float share) {
    if (auto* fill = image.Get()) fill->SetFillAmount(share);
    // The label reads the money from the zone, since the share alone does not tell the price.
    if (auto* label = text.Get())
        if (auto* zone = buyingZone.Get())
            label->SetText("$" + IntExtensions::ToStringPostfix(std::max(zone->PriceRemaining(), 0)));
}

void BuyingZoneView::ShowLock(bool unlocked) {
    if (auto* locked = lockedView.Get()) locked->SetActive(!unlocked);
    if (auto* open = unlockedView.Get()) open->SetActive(unlocked);
    if (unlocked) Unlocked.Invoke();
}

}  // namespace game
