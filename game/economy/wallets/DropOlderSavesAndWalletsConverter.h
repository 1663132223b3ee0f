/*
 * Declares a save converter that extends its base's conversion with a reset of the balances. The
 * wallets store their balances themselves, apart from the Json object being converted, so the
 * converter needs the wallets as well as the save.
 */
#pragma once

#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/save/SaveConverter.h"

namespace engine::di {
class Container;
}

namespace game {

// Drops a save older than the version given and resets the three wallets (500, 0, 0) with it.
class DropOlderSavesAndWalletsConverter : public DropOlderSavesConverter {
public:
    DropOlderSavesAndWalletsConverter(int minVersionNotToDrop, IInGameCurrencyWallet<MoneyCurrency>& money,
                                      IInGameCurrencyWallet<KeysCurrency>& keys, IInGameCurrencyWallet<GemsCurrency>& gems)
        : DropOlderSavesConverter(minVersionNotToDrop), money_(money), keys_(keys), gems_(gems) {}
    DropOlderSavesAndWalletsConverter(int minVersionNotToDrop, engine::di::Container& container);

    void ConvertInternal(engine::Json& object) override;
    std::string Name() const override { return "DropOlderSavesAndWalletsConverter"; }

private:
    // The wallets are not owned and must outlive the converter.
    IInGameCurrencyWallet<MoneyCurrency>& money_;
    IInGameCurrencyWallet<KeysCurrency>& keys_;
    IInGameCurrencyWallet<GemsCurrency>& gems_;
};

}  // namespace game
