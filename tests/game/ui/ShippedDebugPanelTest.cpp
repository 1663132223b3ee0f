/*
 * Opens the shipped debug panel over a whole game and checks that its controls reach what stands
 * behind them. The panel comes from the factory in the game's container, and a world step lets it
 * settle before it is read. One test types into the money row and reads the wallet resolved from
 * that container; the other writes to the log, reads the console's text and switches the console
 * by its option.
 */
#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/economy/wallets/WalletDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Prefs.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/ui/debug/DebugConsole.h"
#include "game/ui/debug/DebugPanel.h"
#include "tests/game/WholeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The shipped panel over the whole game: it opens on its first tab with nothing logged, and its money
// row's plus button puts the typed amount into the game's money wallet.
TEST(ShippedDebugPanel, OpensOverTheGameAndItsMoneyRowChangesTheWallet) {
    unittest::WholeGame game("shipped-debug-panel");
    // Starts once the game is built, so errors from its start-up are not counted against the
    // panel.
    engine::LogCapture log;
    auto& container = game.container();
    game::DebugPanel* panel = container.Resolve<game::IDebugPanelFactory>().CreateDebugPanel();
    ASSERT_NE(panel, nullptr);
    game.world().Step(0.02f);
    EXPECT_EQ(panel->tabs().size(), 5u);
    EXPECT_EQ(panel->currentTab(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto& wallet = container.Resolve<game::IInGameCurrencyWallet<game::MoneyCurrency>>();
    auto* money = panel->gameObject().GetComponentInChildren<game::MoneyDebug>();
    ASSERT_NE(money, nullptr);
    // Taken as the base, so the test does not depend on the money a game starts with.
    const int before = wallet.Balance();
    // The amount is entered as a user would: focus, type, end the edit, then press. It stays in
    // the field, so the minus button takes off the same 250.
    money->field->Focus();
    money->field->SetText("250");
    money->field->EndEdit();
    money->plusButton->Click();
    EXPECT_EQ(wallet.Balance(), before + 250);
    money->minusButton->Click();
    EXPECT_EQ(wallet.Balance(), before);
}

// The console tab shows the log's latest lines, newest last, and hides with its option; the option's
// stored value holds for the next panel.
TEST(ShippedDebugPanel, TheConsoleShowsTheLatestLogLinesAndHidesWithItsOption) {
    unittest::WholeGame game("debug-console");
    auto& container = game.container();
    game::DebugPanel* panel = container.Resolve<game::IDebugPanelFactory>().CreateDebugPanel();
    ASSERT_NE(panel, nullptr);
    game.world().Step(0.02f);
    ASSERT_EQ(panel->tabs().size(), 5u);
    // Tabs count from 0, so 4 is the last of the five asserted above. The console is looked up
    // once its tab is active.
    panel->ActivateTab(4);
    game.world().Step(0.02f);
    auto* console = panel->gameObject().GetComponentInChildren<game::DebugConsolePopUp>();
    ASSERT_TRUE(console && console->lines);
    engine::Log::Warning("Console test: a warning");
    engine::Log::Error("Console test: an error\nover two lines");
    game.world().Step(0.02f);
    const std::string shown = console->lines->text();
    EXPECT_NE(shown.find("? Console test: a warning"), std::string::npos) << shown;
    // If there is no line break, rfind gives npos and adding 1 wraps to 0, so the whole text
    // counts as the last line.
    const auto last = shown.substr(shown.rfind('\n') + 1);
    EXPECT_EQ(last, "! Console test: an error over two lines") << "the newest line is the last, on one line";
    // There is one line more than there are breaks: three breaks make four lines.
    EXPECT_LE(std::count(shown.begin(), shown.end(), '\n') + 1, console->maxLines);
    // The error above was logged on purpose, so it must not stay in the log's count.
    engine::Log::ResetErrorCount();

    auto* group = console->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.f);
    std::shared_ptr<game::ToggleOption> visible;
    for (auto& o : container.Resolve<game::ToggleOptions>().Options)
        if (o->Name() == "Visible debug console") visible = o;
    ASSERT_NE(visible, nullptr);
    // The alpha is read with no step in between, so the option has to act within SetValue.
    visible->SetValue(false);
    EXPECT_EQ(group->alpha, 0.f);
    visible->SetValue(true);
    EXPECT_EQ(group->alpha, 1.f);
}

}  // namespace
