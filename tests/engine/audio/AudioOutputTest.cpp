/*
 * Runs audio sources against a real OpenAL output that makes no sound, to check that device voices
 * and buffers follow the state of the sources. Sources are created in the world and started
 * directly, then world steps move delays, gains and endings on to the device. The tests skip
 * themselves where the output cannot be opened.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// OpenAL's own silent output: every voice, buffer and gain goes through a real output.
class AudioOutputTest : public ::testing::Test {
protected:
    // The environment must be set before the device opens, because OpenAL Soft picks its driver
    // from it. TearDown runs even after a skip, so Close is also called when Open failed.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::unsetenv("SDL_AUDIODRIVER");
        if (!AudioDevice::Open()) GTEST_SKIP() << "OpenAL has no null output here";
    }
    void TearDown() override { AudioDevice::Close(); }

    AudioSource* Source(const AudioClipPtr& clip, const char* group) {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = clip;
        source->outputGroup = group;
        return source;
    }
    World world;
};

TEST_F(AudioOutputTest, VoicesFollowTheSourcesAndTheirGroupsGain) {
    // 500 mono samples at 1000 Hz last half a second.
    auto clip = std::make_shared<AudioClip>("test", std::vector<int16_t>(500, 1000), 1000, 1);
    auto* sound = Source(clip, "sound");
    auto* music = Source(clip, "music");
    music->loop = true;
    sound->PlayDelayed(0.25f);
    music->Play();
    EXPECT_EQ(sound->voice(), 0u) << "no voice while the delay runs";
    ASSERT_NE(music->voice(), 0u);
    EXPECT_EQ(AudioDevice::VoiceCount(), 1);

    // -20 dB is a gain of 0.1. The voice is already playing, so the new gain is read back after a
    // step.
    world.Service<AudioSystem>().mixer().SetFloat("music", -20);
    world.Step(0.125f);
    EXPECT_NEAR(AudioDevice::VoiceGain(music->voice()), 0.1f, 1e-4f);
    // Two steps of 0.125 s use up the 0.25 s delay, and the sound takes its voice.
    world.Step(0.125f);
    EXPECT_NE(sound->voice(), 0u);
    EXPECT_EQ(AudioDevice::VoiceCount(), 2);

    world.Run(4, 0.125f);  // the sound's half second is over
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(AudioDevice::VoiceCount(), 1);
    Destroy(&music->gameObject());
    world.Step(0.125f);
    EXPECT_EQ(AudioDevice::VoiceCount(), 0);
    EXPECT_NE(clip->deviceBuffer, 0u);
    // The buffer outlives the voices that used it and goes with the device. TearDown closes the
    // output a second time after this.
    AudioDevice::Close();
    EXPECT_EQ(clip->deviceBuffer, 0u) << "closing the output frees the clips' buffers";
}

}  // namespace
