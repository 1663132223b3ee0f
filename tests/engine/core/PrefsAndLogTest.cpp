/*
 * Checks the process-wide services: preferences, files, resources, log and random numbers. Prefs
 * holds its values in memory, Flush writes them to prefs.json in the data folder and Open reads
 * them back, so most tests change a value, flush and open again. Others damage, remove or block
 * the file between those calls and check which values return, what is logged and what is kept
 * aside. DataDir gives each of these tests its own folder, which must be set before Prefs::Open.
 * The remaining tests cover log markup and levels, seeded ranges, and preference writes driven by
 * World::Step and by a pause.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct DataDir : ::testing::Test {
    void SetUp() override {
        // The process id and test name keep runs and tests apart. The folder is emptied first,
        // since an earlier process with the same id may have left files there.
        dir = fs::temp_directory_path() / ("storeyline-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Files::SetPersistentDataPath(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataDir, PreferencesSurviveAReopen) {
    Prefs::Open();
    Prefs::SetString("local:MoneyWallet", "750");
    Prefs::SetString("local:Lang", "de \"quoted\"");
    Prefs::Flush();
    Prefs::SetString("local:Lang", "fr");  // not flushed: lost, as after a crash
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "750");
    EXPECT_EQ(Prefs::GetString("local:Lang"), "de \"quoted\"");
    EXPECT_FALSE(Prefs::HasKey("local:None"));
    Prefs::DeleteKey("local:Lang");
    Prefs::Flush();
    Prefs::Open();
    EXPECT_FALSE(Prefs::HasKey("local:Lang"));
    // The text is first written under the .part name; after a finished flush none of it may
    // remain.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.part"));
}

TEST_F(DataDir, CorruptPreferencesLogAndStartEmpty) {
    ASSERT_TRUE(Files::Write(dir / "prefs.json", "{\"local:Money\": \"5"));
    LogCapture log;
    Prefs::Open();
    // The folder is fresh and holds no backup, so there is nothing to restore.
    EXPECT_TRUE(Prefs::All().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("prefs.json is corrupt"));
}

// The wallets live in the preferences: a damaged file costs nothing that was written before it.
TEST_F(DataDir, ADamagedFileIsKeptAsideAndTheLastGoodPreferencesAreRestored) {
    Prefs::Open();
    Prefs::SetString("local:MoneyWallet", "750");
    Prefs::SetString("local:GemsWallet", "12");
    Prefs::Flush();
    Prefs::SetString("local:MoneyWallet", "900");
    Prefs::FlushInBackground();  // returns at once; the next open waits for it
    Prefs::Open();
    // 900 shows that Open waited for the background write; reading too early could have given the
    // 750 from the first flush.
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "900");

    // Cut off in the middle of a key, as by a write that never finished.
    const std::string cut = "{\"local:GemsWallet\": \"12\", \"local:Mon";
    ASSERT_TRUE(Files::Write(dir / "prefs.json", cut));
    {
        LogCapture log;
        Prefs::Open();
        // The backup holds the latest good state, 900, not the 750 that was written before it.
        EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "900");
        EXPECT_EQ(Prefs::GetString("local:GemsWallet"), "12");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("prefs.json is corrupt"));
        EXPECT_TRUE(log.Contains("kept as prefs.json.damaged"));
        EXPECT_TRUE(log.Contains("restored from prefs.json.bak"));
    }
    EXPECT_EQ(Files::Read(dir / "prefs.json.damaged"), cut);
    // The restored values exist only in memory until the next flush, so they count as unsaved.
    EXPECT_TRUE(Prefs::dirty());
    Prefs::Flush();
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "900");
    // Writing the restored preferences leaves the damaged copy untouched.
    EXPECT_EQ(Files::Read(dir / "prefs.json.damaged"), cut);

    // Gone altogether: the backup again, with one line.
    fs::remove(dir / "prefs.json");
    LogCapture log;
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "900");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("prefs.json is missing"));
}

TEST_F(DataDir, AFailedPreferencesWriteNamesItsCause) {
    ASSERT_TRUE(Files::Write(dir / "plain-file", "x"));
    // A folder cannot be made below a plain file, so each write to this path fails with the same
    // cause, whatever user runs the test.
    Files::SetPersistentDataPath(dir / "plain-file" / "data");
    Prefs::Open();
    Prefs::SetString("local:MoneyWallet", "750");
    LogCapture log;
    Prefs::Flush();
    EXPECT_TRUE(log.Contains("Cannot write"));
    EXPECT_TRUE(log.Contains("prefs.json.part: Not a directory")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(Prefs::dirty());  // tried again later
    // Prefs outlives the test, so it is pointed back at a usable folder. Opening again drops the
    // unsaved change, which could otherwise be written later.
    Files::SetPersistentDataPath(dir);
    Prefs::Open();
}

// JSON holds UTF-8 only; a stray byte must not cost the other preferences (or end the game).
TEST_F(DataDir, AValueThatIsNotUtf8IsStoredWithAReplacementCharacter) {
    Prefs::Open();
    Prefs::SetString("local:MoneyWallet", "750");
    // Each stray byte is replaced separately, so two bad bytes become two replacement characters.
    Prefs::SetString("local:Name", "Bob\xff\xfe");
    // Keys are repaired too: the value is later found under the replaced name.
    Prefs::SetString("local:\xc3", "key");
    ASSERT_NO_THROW(Prefs::Flush());
    EXPECT_FALSE(Prefs::dirty());
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "750");
    EXPECT_EQ(Prefs::GetString("local:Name"), "Bob\uFFFD\uFFFD");
    EXPECT_EQ(Prefs::GetString("local:\uFFFD"), "key");
}

TEST_F(DataDir, PreferencesNestedTooDeeplyAreCorrupt) {
    ASSERT_TRUE(Files::Write(dir / "prefs.json", "{\"a\": " + std::string(100000, '[')));
    LogCapture log;
    Prefs::Open();
    EXPECT_TRUE(Prefs::All().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("nested deeper than"));
}

TEST_F(DataDir, FileOperations) {
    auto a = Files::InData("a.bin");
    // The length is given because the text holds a zero byte, where a plain literal would end
    // after one character.
    ASSERT_TRUE(Files::Write(a, std::string("x\0y", 3)));
    EXPECT_EQ(Files::Read(a)->size(), 3u);
    ASSERT_TRUE(Files::Move(a, Files::InData("b.bin")));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_TRUE(Files::Delete(Files::InData("b.bin")));
    EXPECT_FALSE(Files::Read(a).has_value());
}

// A file that is there but cannot be read is not reported as missing: the reader, the resources and
// the preferences say what happened (a folder where the file should be stands for any such cause, as
// permissions do not hold for a test run as root).
TEST_F(DataDir, AFileThatCannotBeReadSaysWhyInsteadOfNotFound) {
    std::string why;
    EXPECT_FALSE(Files::Read(dir / "none.json", why));
    EXPECT_EQ(why, "not found");
    fs::create_directories(dir / "Folder.json");
    EXPECT_FALSE(Files::Read(dir / "Folder.json", why));
    EXPECT_EQ(why, "Is a directory");
    if (::geteuid() != 0) {
        ASSERT_TRUE(Files::Write(dir / "locked.json", "{}"));
        fs::permissions(dir / "locked.json", fs::perms::none);
        EXPECT_FALSE(Files::Read(dir / "locked.json", why));
        EXPECT_EQ(why, "Permission denied");
    }

    const fs::path root = Resources::Root();
    // The root is shared by the whole process; it was saved above and is put back after the block.
    Resources::SetRoot(dir);
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadJson("Folder"), nullptr);
        EXPECT_EQ(Resources::LoadJson("none"), nullptr);
        // LoadText takes the name with its extension, while LoadJson adds .json itself.
        EXPECT_FALSE(Resources::LoadText("Folder.json"));
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains("Resource 'Folder': cannot be read (" + (dir / "Folder.json").string() + "): Is a directory"));
        EXPECT_TRUE(log.Contains("Resource 'none': not found"));
        EXPECT_TRUE(log.Contains("Resource 'Folder.json': cannot be read"));
    }
    Resources::SetRoot(root);

    // The preferences: their last good copy comes back, and what stood in the way is kept aside.
    Prefs::Open();
    Prefs::SetString("local:MoneyWallet", "587");
    Prefs::Flush();
    fs::remove(dir / "prefs.json");
    // A folder under the file's name makes the read fail although something is there, which is a
    // different case from a missing file.
    fs::create_directories(dir / "prefs.json");
    LogCapture log;
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:MoneyWallet"), "587");
    EXPECT_TRUE(log.Contains("prefs.json cannot be read (Is a directory); it is kept as prefs.json.damaged; the last good "
                             "preferences are restored"));
    EXPECT_FALSE(log.Contains("missing"));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.damaged"));
    // The folder has been moved aside whole, so the name is free again and the flush can write the
    // file.
    Prefs::Flush();
    EXPECT_EQ(Files::Read(dir / "prefs.json").has_value(), true) << "the restored preferences are written back";
}

TEST(LogMarkup, ColourTagsBecomeAnsiOrVanish) {
    EXPECT_EQ(Log::StripMarkup("<color=green>Input:</color> Tap at position: (1, 2)"), "Input: Tap at position: (1, 2)");
    EXPECT_EQ(Log::MarkupToAnsi("<color=red>x</color>"), "\x1b[31mx\x1b[0m");
    // A lone "<" is not a tag and stays; only the colour tags go, with or without quotes around
    // the value.
    EXPECT_EQ(Log::StripMarkup("a < b <color=\"yellow\">c</color>"), "a < b c");
}

TEST(LogLevels, BelowTheLevelIsDropped) {
    LogCapture log;
    Log::SetLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown {}", 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "shown 1");
}

TEST(RandomRules, RangesAreInclusiveAndSeeded) {
    // A fixed seed makes the 2000 draws the same on every run, so whether both ends turn up does
    // not depend on luck.
    Random::Seed(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        sawMin |= v == 3;
        sawMax |= v == 5;
    }
    EXPECT_TRUE(sawMin && sawMax);
    for (int i = 0; i < 200; ++i) {
        // The chance is given in percent: 0 must never succeed and 100 must always do so.
        EXPECT_FALSE(Random::Chance(0));
        EXPECT_TRUE(Random::Chance(100));
    }
    Random::Seed(7);
    int a = Random::Range(0, 1000000);
    Random::Seed(7);
    // Seeding again with the same number restarts the sequence, so the first draw repeats.
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace

namespace {

TEST_F(DataDir, PreferencesReachTheDiskWithinASecondAndAtOnceOnPause) {
    engine::World world;
    Prefs::Open();
    Prefs::SetString("local:KeysWallet", "3");
    world.Step(0.5f);
    EXPECT_FALSE(Files::Exists(dir / "prefs.json")) << "a burst of changes is gathered, not written every frame";
    // 0.5 + 0.6 = 1.1 s since the change, past the one second for which changes are gathered.
    world.Step(0.6f);
    // Written on the writer's thread, never in the frame.
    Prefs::WaitForWrites();
    EXPECT_TRUE(Files::Exists(dir / "prefs.json"));
    Prefs::SetString("local:KeysWallet", "4");
    // No step follows, so the new value can reach the disk only through the pause itself.
    world.SendApplicationPause(true);
    Prefs::Open();
    EXPECT_EQ(Prefs::GetString("local:KeysWallet"), "4");
}

}  // namespace
