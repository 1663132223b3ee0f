/*
 * Checks the timing and loudness of sources, and the record of haptic events, without opening an
 * audio device. Sources register with the audio system when they play, and stepping the world
 * advances them until they end. Loudness combines the source's own volume with the gain of its
 * mixer group, and neither affects the timing.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// Builds a mono clip in memory whose length follows from its sample count, so 0.5 s at the default
// 1000 Hz becomes 500 samples.
AudioClipPtr ClipOf(float seconds, int frequency = 1000) {
    return std::make_shared<AudioClip>("test", std::vector<int16_t>(static_cast<size_t>(seconds * frequency), 100),
                                       frequency, 1);
}

// Headless playback at an eighth of a second a frame (exact in binary): sources keep the timing a player
// would hear.
class AudioPlaybackTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(AudioClipPtr clip, const char* group = "sound") {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->outputGroup = group;
        return source;
    }
    // Frames until the source stops, at most limit.
    int FramesUntilStopped(AudioSource& source, int limit = 100) {
        // The check comes after the step, so the result counts the frame in which the source
        // stopped. -1 means it was still playing at the limit, which no expected frame count can
        // match.
        for (int i = 1; i <= limit; ++i) {
            world.Step(0.125f);
            if (!source.isPlaying()) return i;
        }
        return -1;
    }
    World world;
};

TEST_F(AudioPlaybackTest, AClipPlaysForItsLengthOverThePitchDelaysCountAsPlayingAndLoopsDoNotEnd) {
    struct Case {
        float length, pitch, delay;
        int frames;
    };
    // Frames are (length / pitch + delay) / 0.125. Half a second at pitch 2 takes 2 frames, the
    // same clip after a 0.25 s delay takes 6, and one second at pitch 0.5 takes 16.
    for (auto c : {Case{0.5f, 1, 0, 4}, Case{0.5f, 2, 0, 2}, Case{0.5f, 1, 0.25f, 6}, Case{1.0f, 0.5f, 0, 16}}) {
        auto* source = MakeSource(ClipOf(c.length));
        source->pitch = c.pitch;
        source->PlayDelayed(c.delay);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilStopped(*source), c.frames) << c.length << " s at pitch " << c.pitch << " after " << c.delay;
        // A finished source must leave the playing list, not just report that it stopped.
        EXPECT_TRUE(world.Service<AudioSystem>().playing().empty());
    }
    auto* looping = MakeSource(ClipOf(0.25f));
    looping->loop = true;
    looping->Play();
    world.Run(21, 0.125f);
    EXPECT_TRUE(looping->isPlaying());
    // Ten full loops cover 2.5 s and leave 0.125 s.
    EXPECT_FLOAT_EQ(looping->time(), 0.125f);  // 2.625 s into a 0.25 s loop
}

TEST_F(AudioPlaybackTest, NothingPlaysWithoutAClipAndStoppingOrDestroyingEndsTheSound) {
    auto* empty = MakeSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());

    auto* stopped = MakeSource(ClipOf(2));
    stopped->Play();
    stopped->Stop();
    EXPECT_FALSE(stopped->isPlaying());

    auto* destroyed = MakeSource(ClipOf(2));
    destroyed->Play();
    ASSERT_EQ(world.Service<AudioSystem>().playing().size(), 1u);
    Destroy(&destroyed->gameObject());
    // Destroy takes effect during the step. The clip lasts 2 s, so it cannot have run out in this
    // 0.1 s and the empty list comes from the destruction.
    world.Step(0.1f);
    EXPECT_TRUE(world.Service<AudioSystem>().playing().empty());
}

TEST_F(AudioPlaybackTest, GroupsTurnDecibelsIntoGainAndMinusEightyIsSilence) {
    struct Case {
        float decibels, gain;
    };
    // The gain is 10 to the power of dB / 20, so -40 dB gives 0.01. That formula would give 0.0001
    // at -80 dB, which is outside the tolerance, so the zero there has to be a cut-off.
    for (auto c : {Case{0, 1}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-80, 0}, Case{-120, 0}})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";

    auto& mixer = world.Service<AudioSystem>().mixer();
    // An unknown group name is refused rather than added.
    EXPECT_FALSE(mixer.SetFloat("voices", -10));
    auto* music = MakeSource(ClipOf(5), "music");
    auto* sound = MakeSource(ClipOf(5), "sound");
    music->volume = 0.5f;
    music->Play();
    sound->PlayDelayed(1);
    ASSERT_TRUE(mixer.SetFloat("music", -20));
    // Volume 0.5 times the group's 0.1 gain.
    EXPECT_NEAR(music->audibleVolume(), 0.05f, 1e-5f);
    EXPECT_EQ(sound->audibleVolume(), 0) << "not sounding during its delay";
    // Eleven frames of 0.1 s run past the one-second delay and stay well inside the 5 s clip.
    world.Run(11, 0.1f);
    EXPECT_NEAR(sound->audibleVolume(), 1, 1e-5f);
    mixer.SetFloat("sound", AudioMixer::kSilence);
    EXPECT_EQ(sound->audibleVolume(), 0);
    EXPECT_TRUE(sound->isPlaying()) << "a silenced group keeps its sources' timing";
}

TEST_F(AudioPlaybackTest, HapticsAreRecordedWithoutADevice) {
    auto& haptics = world.Service<Haptics>();
    haptics.Play(HapticPreset::HeavyImpact);
    haptics.Transient(0.5f, 0.2f);
    haptics.Continuous(0.7f, 0.3f, 0.4f);
    haptics.Pattern("", {{0.1f, 0.2f}, {1, 0.5f}}, {}, HapticPreset::LightImpact);
    ASSERT_EQ(haptics.played().size(), 4u);
    EXPECT_EQ(haptics.played()[0].preset, HapticPreset::HeavyImpact);
    EXPECT_EQ(haptics.played()[1].kind, HapticEvent::Kind::Transient);
    EXPECT_FLOAT_EQ(haptics.played()[2].duration, 0.4f);
    // The expected 0.3 is the sum of the first list, 0.1 + 0.2.
    EXPECT_FLOAT_EQ(haptics.played()[3].duration, 0.3f) << "a pattern without a rumble plays the phone waveform";
    for (int i = 0; i < 300; ++i) haptics.Play(HapticPreset::Selection);
    // The list holds at most 256 events, while the counter goes on: 4 earlier events plus 300 make
    // 304.
    EXPECT_EQ(haptics.played().size(), 256u);
    EXPECT_EQ(haptics.playedCount(), 304u);
}

}  // namespace
