/*
 * Exercises StoredValue, which keeps a typed value as text in Prefs under a "local:" key, and
 * SessionCounterService, whose count ends up in the same store. Tests either write through
 * StoredValue and look at the raw text, or plant raw text and look at the value read from it.
 * Prefs is shared static state, so the fixture points it at a directory of its own and empties it
 * before and after each test.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "game/foundation/values/SessionCounterService.h"
#include "game/foundation/values/StoredValue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace game_test {

// Values run from 0 in declaration order, which is what lets the stored number "1" stand for On.
enum class Sound { Off, On, Muted };
inline constexpr std::array<std::pair<std::string_view, Sound>, 3> kSoundNames{
    {{"Off", Sound::Off}, {"On", Sound::On}, {"Muted", Sound::Muted}}};
// The parameter only selects the overload by enum type and its value is ignored. Sitting in the
// namespace of Sound lets argument-dependent lookup find the function from other namespaces.
inline std::span<const std::pair<std::string_view, Sound>> EnumEntries(Sound) { return kSoundNames; }

}  // namespace game_test

namespace {

using game::StoredValue;
using game_test::Sound;

class StoredValueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's store.
        dir = std::filesystem::temp_directory_path() / ("storeyline-stored-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Files::SetPersistentDataPath(dir);
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir);
    }
    static std::string Stored(const std::string& key) { return engine::Prefs::GetString("local:" + key, "<none>"); }
    std::filesystem::path dir;
};

TEST_F(StoredValueTextTest, AnEmptyStoreGetsTheDefaultAndTheCallbackHearsIt) {
    std::vector<bool> heard;
    // The constructor itself writes the default and calls the callback, so one entry is heard
    // before any SetValue.
    StoredValue<bool> music("music", [&](bool v) { heard.push_back(v); }, true);
    EXPECT_EQ(Stored("music"), "True");
    EXPECT_EQ(heard, std::vector<bool>{true});
    music.SetValue(true);  // same value: written and reported again
    music = false;
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Stored("music"), "False");
    EXPECT_EQ(music.FullKey(), "local:music");
}

TEST_F(StoredValueTextTest, TextFormsReadBackAsTheyWereWritten) {
    {
        // The inner scope destroys these objects first, so the values read further down can only
        // come from the store.
        StoredValue<int> money("MoneyWallet", 500);
        money = -12;
        StoredValue<float> volume("volume", 0.f);
        volume = 0.75f;
        StoredValue<Sound> sound("sound", Sound::Off);
        sound = Sound::Muted;
        StoredValue<std::string> lang("Lang", "en");
        lang = "pt BR";
    }
    EXPECT_EQ(Stored("MoneyWallet"), "-12");
    EXPECT_EQ(Stored("volume"), "0.75");
    EXPECT_EQ(Stored("sound"), "Muted");
    EXPECT_EQ(Stored("Lang"), "pt BR");
    // Each default differs from the value written, so a read that fell back to it would show.
    EXPECT_EQ(StoredValue<int>("MoneyWallet", 500).Value(), -12);
    EXPECT_FLOAT_EQ(StoredValue<float>("volume", 0.f).Value(), 0.75f);
    EXPECT_EQ(StoredValue<Sound>("sound", Sound::Off).Value(), Sound::Muted);
    EXPECT_EQ(StoredValue<std::string>("Lang", "en").Value(), "pt BR");
}

TEST_F(StoredValueTextTest, ReadsTolerateCaseNumbersForEnumsAndDecimalCommas) {
    struct Case {
        const char* text;
        float expected;
    };
    // The default is the opposite of the stored text, which proves that the lower-case "false" was
    // understood.
    engine::Prefs::SetString("local:b", "false");
    EXPECT_FALSE(StoredValue<bool>("b", true).Value());
    engine::Prefs::SetString("local:e", "1");
    EXPECT_EQ(StoredValue<Sound>("e", Sound::Off).Value(), Sound::On);
    for (auto c : {Case{"1,5", 1.5f}, Case{"2.25", 2.25f}, Case{"-3", -3.f}}) {
        engine::Prefs::SetString("local:f", c.text);
        EXPECT_FLOAT_EQ(StoredValue<float>("f", 0.f).Value(), c.expected) << c.text;
    }
}

TEST_F(StoredValueTextTest, AStoredTextThatDoesNotConvertFallsBackToTheDefaultAndIsRewritten) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Trailing letters, an empty text and a number above the int maximum of 2147483647 are all
    // refused.
    for (auto c : {Case{"MoneyWallet", "12abc"}, Case{"MoneyWallet", ""}, Case{"MoneyWallet", "99999999999"}}) {
        engine::Prefs::SetString("local:MoneyWallet", c.text);
        // A new capture for each case keeps the count of two errors per failed read from adding up
        // across the loop.
        engine::LogCapture log;
        std::vector<int> heard;
        StoredValue<int> money("MoneyWallet", [&](int v) { heard.push_back(v); }, 500);
        EXPECT_EQ(money.Value(), 500) << c.text;
        EXPECT_EQ(heard, std::vector<int>{500});
        EXPECT_EQ(Stored("MoneyWallet"), "500");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains("Failed to convert type int to string"));
        EXPECT_TRUE(log.Contains("local:MoneyWallet"));
    }
    engine::Prefs::SetString("local:sound", "Loud");
    engine::LogCapture log;
    EXPECT_EQ(StoredValue<Sound>("sound", Sound::On).Value(), Sound::On);
    EXPECT_EQ(Stored("sound"), "On");
}

TEST_F(StoredValueTextTest, SessionsAreCountedOncePerStartOfTheContainer) {
    // Each pass builds a new container over the same Prefs, as a new run of the game would, so the
    // count goes from 1 to 2.
    for (int start = 1; start <= 2; ++start) {
        engine::di::Container c;
        c.BindInterfacesAndSelfTo<game::SessionCounterService, game::ISessionCounterService>().AsSingle();
        c.Start();
        EXPECT_EQ(c.Resolve<game::ISessionCounterService>().Count(), start);
        EXPECT_EQ(Stored("SessionsCount"), std::to_string(start));
    }
    // The count stops at its largest value rather than turning negative.
    engine::Prefs::SetString("local:SessionsCount", "2147483646");
    // The first start goes from 2147483646 to the int maximum, and the second has to stay there.
    for (int start = 0; start < 2; ++start) {
        engine::di::Container c;
        c.BindInterfacesAndSelfTo<game::SessionCounterService, game::ISessionCounterService>().AsSingle();
        c.Start();
        EXPECT_EQ(c.Resolve<game::ISessionCounterService>().Count(), 2147483647);
    }
}

}  // namespace
