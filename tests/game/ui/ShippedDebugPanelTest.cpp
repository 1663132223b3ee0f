#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/economy/wallets/WalletDebug.h"
#include "game/ui/debug/DebugPanel.h"
#include "tests/game/WholeGame.h"

#include <gtest/gtest.h>

namespace {

// The shipped panel over the whole game: it opens on its first tab with nothing logged, and its money
// row's plus button puts the typed amount into the game's money wallet.
TEST(ShippedDebugPanel, OpensOverTheGameAndItsMoneyRowChangesTheWallet) {
    unittest::WholeGame game("shipped-debug-panel");
    engine::LogCapture log;
    auto& container = game.container();
    game::DebugPanel* panel = container.Resolve<game::IDebugPanelFactory>().CreateDebugPanel();
    ASSERT_NE(panel, nullptr);
    game.world().Step(0.02f);
    EXPECT_EQ(panel->tabs().size(), 4u);
    EXPECT_EQ(panel->currentTab(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto& wallet = container.Resolve<game::IInGameCurrencyWallet<game::MoneyCurrency>>();
    auto* money = panel->gameObject().GetComponentInChildren<game::MoneyDebug>();
    ASSERT_NE(money, nullptr);
    const int before = wallet.Balance();
    money->field->Focus();
    money->field->SetText("250");
    money->field->EndEdit();
    money->plusButton->Click();
    EXPECT_EQ(wallet.Balance(), before + 250);
    money->minusButton->Click();
    EXPECT_EQ(wallet.Balance(), before);
}

}  // namespace
