/*
 * Waits delayBeforeCheck after Start, then has the zone give the missing money once.
 */
#include "game/construction/zones/BuyingZoneEnoughMoneyHack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

static const engine::ComponentRegistration<BuyingZoneEnoughMoneyHack> STOREYLINE_UNIQUE_NAME(registration)("BuyingZoneEnoughMoneyHack");

void BuyingZoneEnoughMoneyHack::Start() {
    if (!buyingZone) buyingZone = gameObject().GetComponent<BuyingZone>();
    delay_ = engine::Tweens::DelayedCall(
        delayBeforeCheck,
        [this] {
            // The zone is fetched when the delay is over, not at Start, so one that is null by
            // then is skipped.
            if (auto* zone = buyingZone.Get()) zone->GiveMissingMoney();
        },
        false, *this);
}

}  // namespace game
