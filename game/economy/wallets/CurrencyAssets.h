#pragma once

#include "game/economy/shop/InGameCurrency.h"
#include "game/economy/wallets/Currencies.h"

namespace game {

// The three wallet currencies as shop assets ("Shop/Currencies"). Keys are shown to the player as
// residents.
class MoneyCurrency : public InGameCurrency<MoneyCurrency> {};
class KeysCurrency : public InGameCurrency<KeysCurrency> {};
class GemsCurrency : public InGameCurrency<GemsCurrency> {};

}  // namespace game
