/*
 * Turns a zone's payment updates into flying money: Start subscribes to the zone, and OnUpdated
 * counts the updates until one is due to launch a piece from the buyer to the zone.
 */
#include "game/construction/zones/BuyingZoneAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/animations/DroppingAnimation.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<BuyingZoneAnimation> STOREYLINE_UNIQUE_NAME(registration)("BuyingZoneAnimation");

void BuyingZoneAnimation::Start() {
    if (!buyingZone) buyingZone = gameObject().GetComponentInParent<BuyingZone>(true);
    BuyingZone* zone = buyingZone.Get();
    if (!zone) return;
    connections_ += zone->OnProcessStarted.Subscribe([this] { ticksCount_ = 0; });
    connections_ += zone->OnProcessUpdated.Subscribe([this](float) { OnUpdated(); });
}

void BuyingZoneAnimation::OnUpdated() {
    BuyingZone* zone = buyingZone.Get();
    Player* buyer = zone ? zone->Buyer() : nullptr;
    if (!buyer) return;
    // With tick at 5, updates one to four only raise the count and the fifth launches a piece; a
    // tick of 1 or less launches on every update that has a buyer.
    if (++ticksCount_ < tick) return;
    ticksCount_ = 0;
    if (auto* dropping = droppingAnimation.Get()) dropping->StartAnimation(buyer->transform(), zone->transform());
}

}  // namespace game
