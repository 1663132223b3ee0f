#include "game/abilities/hints/UnitHintDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<UnitHintDisabler> STOREYLINE_UNIQUE_NAME(registration)("UnitHintDisabler");

void UnitHintDisabler::SetPrice(int price) {
    price_ = price;
    // Subscribed on the first price, which may come while the object is off: it must still wake up.
    if (Wallet && !balance_.Connected()) balance_ = Wallet->BalanceChanged().Subscribe([this] { Compare(); });
    Compare();
}

void UnitHintDisabler::Compare() {
    if (!Wallet || !price_) return;
    bool affordable = Wallet->Balance() >= *price_;
    if (gameObject().activeSelf() != affordable) gameObject().SetActive(affordable);
}

}  // namespace game
