/*
 * Checks the currency wallets on their own and together with save conversion. A wallet keeps its
 * balance as text in the preferences, so a new wallet object stands for a restart, and the fixture
 * empties the preferences around each test. The last test writes save files of different versions
 * and loads them through the pipeline to see which of them reset the wallets.
 */
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/economy/wallets/DropOlderSavesAndWalletsConverter.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

using namespace game;

namespace {

class WalletBalanceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

// Money starts at 500 when nothing is stored, the other two at 0. Put writes the new balance
// through at once, and a second wallet then reads it back.
TEST_F(WalletBalanceTest, FreshInstallDefaultsAndStoredText) {
    MoneyWallet money;
    KeysWallet keys;
    GemsWallet gems;
    EXPECT_EQ(money.Balance(), 500);
    EXPECT_EQ(keys.Balance(), 0);
    EXPECT_EQ(gems.Balance(), 0);
    money.Put(25);
    EXPECT_EQ(engine::Prefs::GetString("local:MoneyWallet"), "525");
    MoneyWallet afterRestart;
    EXPECT_EQ(afterRestart.Balance(), 525);
}

// Put and Take ignore amounts of zero or less, and Take also refuses more than the balance, though
// it may empty it: 100 of 100 passes, 101 does not. Set accepts negative values and raises the
// event even when the value stays the same.
TEST_F(WalletBalanceTest, PutTakeSetRules) {
    struct Case {
        const char* op;
        int start, amount, expected;
        bool raised;
    } cases[] = {
        {"put", 100, 0, 100, false},       {"put", 100, -5, 100, false},      {"put", 100, 7, 107, true},
        {"put", INT_MAX - 1, 5, INT_MAX, true},  // clamps at the top instead of wrapping
        {"take", 100, 100, 0, true},       {"take", 100, 101, 100, false},    {"take", 100, 0, 100, false},
        {"take", 100, -1, 100, false},     {"set", 100, 100, 100, true},      {"set", 100, -30, -30, true},
        {"take", -30, 5, -30, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.start) + " " + std::to_string(c.amount));
        GemsWallet wallet;
        // Done before subscribing, so that only the tested operation is counted.
        wallet.Set(c.start);
        int raised = 0;
        auto sub = wallet.BalanceChanged().Subscribe([&] { ++raised; });
        std::string op = c.op;
        if (op == "put") wallet.Put(c.amount);
        if (op == "take") wallet.Take(c.amount);
        if (op == "set") wallet.Set(c.amount);
        EXPECT_EQ(wallet.Balance(), c.expected);
        EXPECT_EQ(raised, c.raised ? 1 : 0);
        // Holds for refused operations too, because Set has already stored the starting value.
        EXPECT_EQ(engine::Prefs::GetString("local:GemsWallet"), std::to_string(c.expected));
    }
}

TEST_F(WalletBalanceTest, OldSaveDropResetsWalletsOnlyForTheCurrentVersionConverter) {
    // The process id keeps test processes that run side by side out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("storeyline-wallets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Current version 2, minimum 1. The override outlives the loop and is undone by Reset at the
    // end.
    Serialization::Override(2, 1);
    SavePacker packer;
    SaveParser parser;
    LocalSaveWorker files(folder);
    // Version 1 goes through the converter to the current version, which resets the wallets.
    // Version 0 is below the minimum and is converted by the plain one to 1, leaving the wallets
    // alone. Version 2 needs neither.
    struct Case {
        int fileVersion;
        bool walletsReset;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.fileVersion);
        MoneyWallet money;
        KeysWallet keys;
        GemsWallet gems;
        // None of these equals a starting balance, so a reset cannot go unnoticed.
        money.Set(1234);
        keys.Set(3);
        gems.Set(40);
        SaveConverter converter;
        converter.AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
        converter.AddConverter(
            std::make_shared<DropOlderSavesAndWalletsConverter>(Serialization::CurrentVersion(), money, keys, gems));
        SavePipeline pipeline(packer, converter, parser);
        SaveModel model;
        model.Header = {SaveNow(), c.fileVersion};
        ASSERT_TRUE(files.Write(packer.Pack(parser.ToJson(model)), {}));

        // Opened after the file is written, so it holds the messages of the load alone.
        engine::LogCapture log;
        auto result = pipeline.GetSaveModel(files);
        ASSERT_FALSE(result.IsEmpty());
        EXPECT_EQ(log.Contains("Using DropOlderSavesAndWalletsConverter to convert save into 2 version"), c.walletsReset);
        EXPECT_EQ(log.Contains("Using DropOlderSavesConverter to convert save into 1 version"), c.fileVersion < 1);
        if (c.walletsReset) {
            EXPECT_EQ((std::vector<int>{money.Balance(), keys.Balance(), gems.Balance()}), (std::vector<int>{500, 0, 0}));
        } else {
            EXPECT_EQ((std::vector<int>{money.Balance(), keys.Balance(), gems.Balance()}), (std::vector<int>{1234, 3, 40}));
        }
    }
    Serialization::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
