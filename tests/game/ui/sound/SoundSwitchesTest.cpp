/*
 * Checks how the music, sound and vibration switches reach the mixer, the preference store and the
 * haptics. A fixture test fills the store if it needs to, calls Start, flips switches through the
 * service interfaces and reads back decibels, stored strings, living one-shot clips and recorded
 * haptics. The volume test needs no world and works on a bare Sounds object.
 */
#include "tests/game/ui/sound/SoundsFixture.h"

namespace soundstest {

namespace {

// Builds a one-channel clip in memory with one sample per millisecond, so no asset is needed:
// ClipOf(1) holds 1000 samples and lasts one second.
AudioClipPtr ClipOf(float seconds) {
    return std::make_shared<AudioClip>("Sounds/Test", std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100),
                                       1000, 1);
}

}  // namespace

TEST(SoundsVolumeTest, MasterVolumesBecomeDecibelsDownToMinusEighty) {
    struct Case {
        float volume, decibels;
    };
    Sounds sounds;
    for (auto c : {Case{1, 0}, Case{0.5f, -40}, Case{0.25f, -60}, Case{0, -80}}) {
        // The sound volume gets the complement, so one pass checks two points and catches swapped
        // arguments: at 0.25 music is -60, while sounds at 0.75 are -20, which is -80 + 60.
        sounds.SetMasterVolume(c.volume, 1 - c.volume);
        EXPECT_FLOAT_EQ(sounds.musicVolume(), c.decibels) << c.volume;
        EXPECT_FLOAT_EQ(sounds.soundsVolume(), -80 - c.decibels) << 1 - c.volume;
    }
}

TEST_F(SoundsFixture, AFreshInstallStoresTheDefaultsAndTheMixerFollowsTheSwitches) {
    Start();
    EXPECT_EQ(Stored("music"), "True");
    EXPECT_EQ(Stored("sound"), "True");
    EXPECT_EQ(Stored("vibrations"), "True");
    EXPECT_FLOAT_EQ(Mixer("music"), 0);
    EXPECT_FLOAT_EQ(Mixer("sound"), 0);

    // Half the master sound volume: the switches report their value again when applied.
    sounds->SetMasterVolume(1, 0.5f);
    sounds->ApplySettings(true, true);
    EXPECT_FLOAT_EQ(Mixer("sound"), -40);
    sounds->SetSoundsEnabled(false);
    EXPECT_FLOAT_EQ(Mixer("sound"), -80);
    EXPECT_EQ(Stored("sound"), "False");
    sounds->SetSoundsEnabled(true);
    // Switching back on returns to the level of the master volume, -40, and not to full volume.
    EXPECT_FLOAT_EQ(Mixer("sound"), -40);
    sounds->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(Mixer("music"), -80);
    EXPECT_EQ(view->audioSource->audibleVolume(), 0) << "the music theme is silenced";
    // The theme goes on running while silenced, so isPlaying says nothing about whether music is
    // heard.
    EXPECT_TRUE(view->audioSource->isPlaying());
}

TEST_F(SoundsFixture, StoredSwitchesSurviveARestartAndSoundOffPlaysNothing) {
    Prefs::SetString("local:sound", "False");
    Prefs::SetString("local:music", "False");
    Start();
    EXPECT_FALSE(sounds->SoundsEnabled());
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_FLOAT_EQ(Mixer("music"), -80);
    sounds->PlaySound(ClipOf(1), 1, 1, 0, -1);
    gameSounds->Tap();
    EXPECT_TRUE(SoundClips().empty());
    EXPECT_EQ(Felt().size(), 1u) << "the tap haptic obeys its own switch";
}

TEST_F(SoundsFixture, MuteThenUnmuteRestoresBothSwitchesAndTheirStoredValues) {
    Prefs::SetString("local:music", "False");
    Start();
    // Muting overwrites the stored values too, so the state from before has to be remembered apart
    // from the store: sound comes back on, while music, off before the mute, stays off.
    sounds->Mute();
    EXPECT_FALSE(sounds->SoundsEnabled());
    EXPECT_EQ(Stored("sound"), "False");
    sounds->Unmute();
    EXPECT_TRUE(sounds->SoundsEnabled());
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_EQ(Stored("sound"), "True");
    EXPECT_EQ(Stored("music"), "False");
    EXPECT_FLOAT_EQ(Mixer("sound"), 0);
    EXPECT_FLOAT_EQ(Mixer("music"), -80);
}

TEST_F(SoundsFixture, ASoundObjectLivesAsLongAsItsClipOrItsShorterDuration) {
    Start();
    struct Case {
        float duration;
        float lifetime;
    };
    // The lifetime is the smaller of clip length and duration, and a negative duration means the
    // whole clip: 3 seconds asked of a one second clip still end after 1.
    for (auto c : {Case{-1, 1.0f}, Case{0.2f, 0.2f}, Case{3, 1.0f}}) {
        sounds->PlaySound(ClipOf(1), 1, 1, 0, c.duration);
        ASSERT_EQ(SoundClips().size(), 1u);
        float alive = 0;
        // The limit of 5 seconds ends the loop if the object never goes away.
        while (!SoundClips().empty() && alive < 5) {
            world.Step(0.02f);
            alive += 0.02f;
        }
        // The tolerance is two steps of 0.02 plus a little room for float rounding.
        EXPECT_NEAR(alive, c.lifetime, 0.041f) << "duration " << c.duration;
    }
}

TEST_F(SoundsFixture, HapticsObeyTheVibrationSwitchAlone) {
    Start();
    gameSounds->Haptic(HapticTypes::HeavyImpact);
    gameSounds->Haptic(ContinuousVibration{{0.5f, 0.5f}, 0.3f});
    ASSERT_EQ(Felt().size(), 2u);
    vibrations->SetEnabled(false);
    EXPECT_EQ(Stored("vibrations"), "False");
    gameSounds->Tap();
    gameSounds->Haptic(Vibration{1, 1});
    gameSounds->Haptic(AdvancedVibration{});
    EXPECT_EQ(Felt().size(), 2u);
    EXPECT_EQ(SoundClips(), std::vector<std::string>{"Sounds/Tap"}) << "the tap sound still plays";
}

}  // namespace soundstest
