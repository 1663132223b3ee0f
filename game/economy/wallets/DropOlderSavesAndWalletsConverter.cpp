/*
 * Resets the wallets along with the save conversion, using wallets given directly or resolved from
 * the container.
 */
#include "game/economy/wallets/DropOlderSavesAndWalletsConverter.h"

#include "engine/di/Container.h"

namespace game {

DropOlderSavesAndWalletsConverter::DropOlderSavesAndWalletsConverter(int minVersionNotToDrop,
                                                                     engine::di::Container& container)
    : DropOlderSavesAndWalletsConverter(minVersionNotToDrop, container.Resolve<IInGameCurrencyWallet<MoneyCurrency>>(),
                                        container.Resolve<IInGameCurrencyWallet<KeysCurrency>>(),
                                        container.Resolve<IInGameCurrencyWallet<GemsCurrency>>()) {}

// The resets test no version themselves; they happen whenever this is called.
void DropOlderSavesAndWalletsConverter::ConvertInternal(engine::Json& object) {
    DropOlderSavesConverter::ConvertInternal(object);
    // Equals MoneyWallet::DefaultBalance but is written out here, so a change to one does not
    // reach the other.
    money_.Set(500);
    keys_.Set(0);
    gems_.Set(0);
}

}  // namespace game
