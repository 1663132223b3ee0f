#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/abilities/hints/HintArrowView.h"

#include <vector>

namespace game {

class BuyingZone;

// Points at the first buying zone of the level the player can pay for. It looks again only when a zone
// unlocks, locks or is bought: money alone changing does not move it.
class BuyZoneHint : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void LateUpdate() override;

    bool Enabled() const { return enabled; }
    BuyingZone* Target() const { return targetBuyingZone.Get(); }
    // The zones it chooses from, in the level's order; by default every buying zone of its level area.
    std::vector<engine::Ref<BuyingZone>> ZonesBuy;

    engine::Ref<HintArrowView> arrow;
    float triggerDistance = 1.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuyZoneHint::Wallet)
            .Field("ZonesBuy", &BuyZoneHint::ZonesBuy)
            .Field("arrow", &BuyZoneHint::arrow)
            .Field("triggerDistance", &BuyZoneHint::triggerDistance);
    }

    IInGameCurrencyWallet<MoneyCurrency>* Wallet = nullptr;

private:
    void SearchTarget();

    bool enabled = false;
    engine::Ref<BuyingZone> targetBuyingZone;
    engine::Connections connections_;
};

}  // namespace game
