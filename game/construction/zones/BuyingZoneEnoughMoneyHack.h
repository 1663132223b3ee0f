#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

namespace game {

class BuyingZone;

// Tops the wallet up once, shortly after the level starts, so the player can always afford this zone
// (a tutorial's first purchase).
class BuyingZoneEnoughMoneyHack : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delayBeforeCheck", &BuyingZoneEnoughMoneyHack::delayBeforeCheck)
            .Field("buyingZone", &BuyingZoneEnoughMoneyHack::buyingZone)
            .Inject(&BuyingZoneEnoughMoneyHack::Wallet);
    }

    void Start() override;
    void OnDestroy() override { delay_.Kill(); }

    IInGameCurrencyWallet<MoneyCurrency>* Wallet = nullptr;
    float delayBeforeCheck = 0.2f;
    engine::Ref<BuyingZone> buyingZone;

private:
    engine::Tween delay_;
};

}  // namespace game
