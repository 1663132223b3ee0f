/*
 * Checks loading of sound settings from JSON assets, with one good asset and four cases that go
 * wrong in different ways. The test writes its assets into a temporary folder, makes that the
 * resource root so the paths given to Load are looked up there, and puts the old root back at the
 * end.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/ui/sound/HearthwickSoundSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

// A broken sound settings asset logs one line naming it and gives settings that still work.
TEST(SoundsSettingsLoadTest, TheAssetReadsAsTheClassItNamesAndABrokenOneFallsBackWithOneLine) {
    // The root is static and shared with other tests in the process, so it is kept here to be
    // restored.
    fs::path previous = Resources::Root();
    fs::path root = fs::temp_directory_path() / ("storeyline-sound-settings-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    std::ofstream(root / "Settings/Game.json") << R"({"$type": "HearthwickSoundSettings", "HammerVibro": "HeavyImpact",
                                                     "MasterMusicVolume": 0.5})";
    std::ofstream(root / "Settings/Unknown.json") << R"({"$type": "NoSuchSettings", "MasterSoundsVolume": 0.25})";
    std::ofstream(root / "Settings/Broken.json") << R"({"MasterMusicVolume": )";
    std::ofstream(root / "Settings/List.json") << "[1, 2]";
    Resources::SetRoot(root);
    Resources::ClearCache();

    // The cast succeeds only if Load built the class named by $type and not just its base.
    auto game = std::dynamic_pointer_cast<HearthwickSoundSettings>(SoundsSettings::Load("Settings/Game"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->HammerVibro, HapticTypes::HeavyImpact);
    EXPECT_FLOAT_EQ(game->MasterMusicVolume, 0.5f);

    struct Case {
        const char* path;
        float soundsVolume;
    };
    // An unknown type still has its fields read, hence 0.25, whereas text cut off midway, a list
    // and a missing file leave the default of 1.
    for (auto c : {Case{"Settings/Unknown", 0.25f}, Case{"Settings/Broken", 1}, Case{"Settings/List", 1},
                   Case{"Settings/Missing", 1}}) {
        // A new capture for each asset, so the single error counted below belongs to that asset
        // alone.
        LogCapture log;
        auto settings = SoundsSettings::Load(c.path);
        ASSERT_TRUE(settings) << c.path;
        EXPECT_FLOAT_EQ(settings->MasterSoundsVolume, c.soundsVolume) << c.path;
        EXPECT_TRUE(settings->SoundsEnabled()) << c.path;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.path;
        EXPECT_TRUE(log.Contains(c.path)) << c.path;
    }
    Resources::SetRoot(previous);
    Resources::ClearCache();
    fs::remove_all(root);
}

}  // namespace
