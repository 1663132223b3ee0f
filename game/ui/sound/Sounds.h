#pragma once

#include "game/foundation/values/StoredValue.h"
#include "game/ui/sound/ISounds.h"

#include <memory>

namespace game {

class SoundsView;

// Sounds and music through the mixer's groups "music" and "sound", behind the stored switches "music"
// and "sound" (both read off until ApplySettings has made them). Master volumes 0..1 become decibels:
// 1 is 0 dB, 0 is -80 dB (silence).
class Sounds : public ISounds {
public:
    static constexpr float kMinVolume = -80.0f;

    bool SoundsEnabled() const override { return soundsEnabled_ && soundsEnabled_->Value(); }
    void SetSoundsEnabled(bool value) override;
    bool MusicEnabled() const override { return musicEnabled_ && musicEnabled_->Value(); }
    void SetMusicEnabled(bool value) override;
    void PlayTheme(const engine::AudioClipPtr& clip, float volume) override;
    void PlaySound(const engine::AudioClipPtr& clip, float volume, float pitch, float delay, float duration) override;
    void SetMasterVolume(float musicVolume, float soundsVolume) override;
    void Mute() override;
    void Unmute() override;
    void ApplySettings(bool music, bool sound) override;

    float musicVolume() const { return musicVolume_; }
    float soundsVolume() const { return soundsVolume_; }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Sounds::view_);
    }

private:
    void SetMixer(const char* parameter, bool on, float volume);

    SoundsView* view_ = nullptr;
    std::unique_ptr<StoredValue<bool>> musicEnabled_;
    std::unique_ptr<StoredValue<bool>> soundsEnabled_;
    bool soundsTempValue_ = false;
    bool musicTempValue_ = false;
    float soundsVolume_ = 0;
    float musicVolume_ = 0;
};

}  // namespace game
