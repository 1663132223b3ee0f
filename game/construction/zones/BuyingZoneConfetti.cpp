/*
 * Passes the zone's FinishTask on as a confetti request; when no zone is set one is looked for
 * upwards from this object, and without one nothing is subscribed.
 */
#include "game/construction/zones/BuyingZoneConfetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

static const engine::ComponentRegistration<BuyingZoneConfetti> STOREYLINE_UNIQUE_NAME(registration)("BuyingZoneConfetti");

void BuyingZoneConfetti::Start() {
    if (!buyingZone) buyingZone = gameObject().GetComponentInParent<BuyingZone>(true);
    if (auto* zone = buyingZone.Get()) connection_ = zone->FinishTask.Subscribe([this] { makeConfetti_.Invoke(); });
}

}  // namespace game
