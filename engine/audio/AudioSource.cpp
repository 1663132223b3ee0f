/*
 * Runs one sound's playback as a state of its own: delay left, time into the clip, and the voice
 * on the output if there is one. Starting registers the source with the world's AudioSystem, which
 * then advances it each frame; stopping takes it off again. The clip is held separately while it
 * plays, so changing the clip field takes effect at the next start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

namespace {

AudioSystem* SystemOf() { return World::HasCurrent() ? &World::Current().Service<AudioSystem>() : nullptr; }

}  // namespace

static const ComponentRegistration<AudioSource> STOREYLINE_UNIQUE_NAME(registration)("AudioSource");

AudioSource::~AudioSource() { Stop(); }

void AudioSource::PlayDelayed(float delay) {
    Stop();
    // Clips without length are refused, so Advance can take the remainder by the length.
    if (!clip || clip->length() <= 0) return;
    auto* system = SystemOf();
    if (!system) return;
    playingClip_ = clip;
    playing_ = true;
    time_ = 0;
    delayLeft_ = delay > 0 ? delay : 0;
    system->Started(*this);
    if (delayLeft_ <= 0) StartVoice(system->mixer().Gain(outputGroup));
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    // The voice goes before the clip is let go: that may destroy the clip, whose buffer cannot be
    // deleted while a source uses it.
    AudioDevice::StopVoice(voice_);
    voice_ = 0;
    playingClip_.reset();
    if (auto* system = World::HasCurrent() ? World::Current().FindService<AudioSystem>() : nullptr)
        system->Stopped(*this);
}

float AudioSource::audibleVolume() const {
    if (!playing_ || delayLeft_ > 0) return 0;
    auto* system = World::HasCurrent() ? World::Current().FindService<AudioSystem>() : nullptr;
    // Volume 0.5 in a group at -20 dB gives 0.5 * 0.1 = 0.05.
    return volume * (system ? system->mixer().Gain(outputGroup) : 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !playing_) Play();
}

void AudioSource::StartVoice(float groupGain) {
    voice_ = AudioDevice::StartVoice(*playingClip_, volume * groupGain, pitch, loop, time_);
}

bool AudioSource::Advance(float dt, float groupGain) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return true;
        // The frame's time beyond the delay counts for the clip: with 0.010 s left and a frame of
        // 0.016 s, 0.006 s remain.
        dt = -delayLeft_;
        delayLeft_ = 0;
        StartVoice(groupGain);
    }
    const float length = playingClip_->length();
    time_ += dt * (pitch > 0 ? pitch : 1.0f);
    if (time_ >= length) {
        if (!loop) {
            // Ended by itself: the voice has run out too.
            AudioDevice::StopVoice(voice_);
            voice_ = 0;
            playing_ = false;
            playingClip_.reset();
            time_ = 0;
            // The false result makes AudioSystem take the source off its list, so Stopped is not
            // called here.
            return false;
        }
        // The remainder also covers a frame longer than the clip: 4.5 s in a 2 s clip becomes 0.5
        // s.
        time_ = std::fmod(time_, length);
    }
    AudioDevice::SetVoice(voice_, volume * groupGain, pitch);
    return true;
}

}  // namespace engine
