#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <string>

namespace engine {

// Plays one clip at a time through a mixer group. Its state runs on the world's clock whether or not a
// sound output exists: a delayed source counts as playing from the call on, a clip ends after its
// length divided by the pitch, a looping one never ends by itself.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputGroup;  // a group of the world's mixer ("music", "sound"); empty plays at full gain

    ~AudioSource() override;

    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delay);
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (0 while the delay runs).
    float time() const { return time_; }
    // What the listener hears of it now: volume times its group's gain, 0 while not sounding.
    float audibleVolume() const;
    // Its voice on the sound output; 0 without an output and while the delay runs.
    unsigned voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &AudioSource::clip);
        r.Field("volume", &AudioSource::volume);
        r.Field("pitch", &AudioSource::pitch);
        r.Field("loop", &AudioSource::loop);
        r.Field("playOnAwake", &AudioSource::playOnAwake);
        r.Field("outputGroup", &AudioSource::outputGroup);
    }

private:
    friend class AudioSystem;
    // One frame of dt seconds; false once it has stopped.
    bool Advance(float dt, float groupGain);
    void StartVoice(float groupGain);

    bool playing_ = false;
    float delayLeft_ = 0;
    float time_ = 0;
    unsigned voice_ = 0;
    AudioClipPtr playingClip_;
};

}  // namespace engine
