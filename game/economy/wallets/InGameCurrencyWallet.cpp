/*
 * Builds the wallets from the container: the default constructor sets up the stored balance first,
 * then the currency asset is attached, and Currency() stays null if none was found.
 */
#include "game/economy/wallets/InGameCurrencyWallet.h"

#include "engine/di/Container.h"
#include "game/economy/wallets/CurrencyAssets.h"

namespace game {

MoneyWallet::MoneyWallet(engine::di::Container& container) : MoneyWallet() {
    SetCurrency(container.TryResolve<MoneyCurrency>());
}

KeysWallet::KeysWallet(engine::di::Container& container) : KeysWallet() {
    SetCurrency(container.TryResolve<KeysCurrency>());
}

GemsWallet::GemsWallet(engine::di::Container& container) : GemsWallet() {
    SetCurrency(container.TryResolve<GemsCurrency>());
}

}  // namespace game
