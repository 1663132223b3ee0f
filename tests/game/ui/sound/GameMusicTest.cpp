#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/foundation/app/Application.h"
#include "game/ui/sound/ISounds.h"
#include "game/ui/sound/SoundsView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The whole game, started as the executable starts it: the theme plays through the start and the switch
// to the game scene, and the stored music switch silences it.
TEST(GameMusicTest, TheThemePlaysIntoTheGameSceneAndTheMusicSwitchSilencesIt) {
    auto dir = std::filesystem::temp_directory_path() / ("storeyline-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Files::SetPersistentDataPath(dir);
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::Resources::ClearCache();
    {
        engine::World world;
        engine::LogCapture log;
        game::Application app;
        // A player who consented before: the start does not wait at the consent pop-up.
        engine::Prefs::SetString("cons", "1");
        app.Start(world);
        world.Run(300, 1.f / 30);
        ASSERT_NE(world.GetScene("Game"), nullptr);

        auto* view = world.FindObjectOfType<game::SoundsView>();
        ASSERT_NE(view, nullptr);
        auto& music = *view->audioSource;
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(music.loop);
        EXPECT_EQ(music.clip->name(), "Sounds/Music");
        EXPECT_GT(music.audibleVolume(), 0);

        app.container().Resolve<game::ISounds>().SetMusicEnabled(false);
        EXPECT_EQ(music.audibleVolume(), 0);
        EXPECT_EQ(engine::Prefs::GetString("local:music"), "False");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    engine::Prefs::DeleteAll();
    std::filesystem::remove_all(dir);
}

}  // namespace
