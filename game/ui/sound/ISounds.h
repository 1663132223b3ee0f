#pragma once

#include "engine/audio/AudioClip.h"

namespace game {

class ISounds {
public:
    virtual ~ISounds() = default;
    virtual bool SoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool value) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;
    virtual void PlayTheme(const engine::AudioClipPtr& clip, float volume) = 0;
    // A negative duration lets the sound live as long as its clip.
    virtual void PlaySound(const engine::AudioClipPtr& clip, float volume, float pitch, float delay, float duration) = 0;
    // Volumes from 0 to 1.
    virtual void SetMasterVolume(float musicVolume, float soundsVolume) = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual void ApplySettings(bool music, bool sound) = 0;
};

}  // namespace game
