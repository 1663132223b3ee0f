#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

#include <optional>

namespace game {

// Keeps a hint's object off while the player cannot pay for what it points at.
class UnitHintDisabler : public engine::Component {
public:
    void SetPrice(int price);
    void OnDestroy() override { balance_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&UnitHintDisabler::Wallet).Method("SetPrice", &UnitHintDisabler::SetPrice);
    }

    IInGameCurrencyWallet<MoneyCurrency>* Wallet = nullptr;

private:
    void Compare();

    std::optional<int> price_;
    engine::Connection balance_;
};

}  // namespace game
