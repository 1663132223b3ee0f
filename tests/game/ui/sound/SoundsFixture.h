/*
 * Gives sound tests a world with the game's own sound bindings, a temporary preference folder and
 * short helpers for reading results back. The constructor points the static file, preference and
 * resource settings at that folder and at the shipped resources. Start then installs the bindings,
 * starts the container and fills the service pointers, which are null until then. Stored
 * preferences and beforeStart therefore have to be set before Start, and the helpers that go
 * through view work only after it.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/modules/PlayerInstaller.h"
#include "game/modules/GameSoundsInstaller.h"
#include "game/screens/sound/HearthwickGameSounds.h"
#include "game/ui/sound/SoundObject.h"
#include "game/ui/sound/Sounds.h"
#include "game/ui/sound/SoundsInstaller.h"
#include "game/ui/sound/SoundsView.h"
#include "game/ui/sound/Vibrations.h"
#include "game/unit/cameras/CameraBindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soundstest {

using namespace engine;
using namespace game;

// The shipped sound content installed as the game installs it, on an empty preference store (or one a
// test fills before Start).
class SoundsFixture : public ::testing::Test {
protected:
    SoundsFixture() {
        // The process id keeps test processes that run side by side apart; tests within one
        // process share the folder, so each begins and ends with DeleteAll.
        dir_ = std::filesystem::temp_directory_path() / ("storeyline-sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Files::SetPersistentDataPath(dir_);
        Prefs::DeleteAll();
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Resources::ClearCache();
    }
    ~SoundsFixture() override {
        Prefs::DeleteAll();
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void Start() {
        bus = &di::InstallSignalBus(container);
        BindGameCameras(container);
        GameSoundsInstaller().Install(container);
        PlayerInstaller().Install(container);
        SoundsInstaller().Install(container);
        // Runs after the game's own installers and before the container starts, the last moment at
        // which a test can add its bindings.
        if (beforeStart) beforeStart();
        container.Start();
        sounds = &container.Resolve<ISounds>();
        vibrations = &container.Resolve<IVibrations>();
        gameSounds = &container.Resolve<HearthwickGameSounds>();
        view = &container.Resolve<SoundsView>();
    }

    float Mixer(const char* parameter) {
        // Starts at 1, a level that none of the sound tests expects, so a parameter that is not
        // found cannot pass for 0 decibels.
        float db = 1;
        EXPECT_TRUE(world.Service<AudioSystem>().mixer().GetFloat(parameter, db));
        return db;
    }
    // The fallback tells a key that was never written from one stored as "False".
    std::string Stored(const std::string& key) { return Prefs::GetString("local:" + key, "<none>"); }

    // The one-shot sounds alive under the view, by clip name.
    std::vector<std::string> SoundClips() {
        std::vector<std::string> out;
        for (int i = 0; i < view->transform().childCount(); ++i) {
            Transform* child = view->transform().GetChild(i);
            auto* sound = child->gameObject().GetComponent<SoundObject>();
            // A destroyed object can still be among the view's children, so it is skipped, as are
            // children that are not one-shot sounds.
            if (!sound || child->gameObject().destroyed()) continue;
            auto* source = child->gameObject().GetComponent<AudioSource>();
            out.push_back(source && source->clip ? source->clip->name() : "<none>");
        }
        return out;
    }
    // Events add up over a whole test, as nothing here clears them, so tests compare totals.
    const std::deque<HapticEvent>& Felt() { return world.Service<Haptics>().played(); }

    // Declared before the container, which is given its address: members are destroyed in reverse
    // order, so the world outlives the container.
    World world;
    di::Container container{&world};
    std::function<void()> beforeStart;  // more bindings of a test
    di::SignalBus* bus = nullptr;
    ISounds* sounds = nullptr;
    IVibrations* vibrations = nullptr;
    HearthwickGameSounds* gameSounds = nullptr;
    SoundsView* view = nullptr;

private:
    std::filesystem::path dir_;
};

}  // namespace soundstest
