/*
 * Turns the two stored switches and the master volumes into mixer levels, and passes clips to the
 * injected view. Setters and players do nothing while the switch or view they need is missing, so
 * ApplySettings has to run before a switch can be set.
 */
#include "game/ui/sound/Sounds.h"

#include "game/ui/sound/SoundsView.h"

namespace game {

void Sounds::SetSoundsEnabled(bool value) {
    if (soundsEnabled_) soundsEnabled_->SetValue(value);
}

void Sounds::SetMusicEnabled(bool value) {
    if (musicEnabled_) musicEnabled_->SetValue(value);
}

void Sounds::PlayTheme(const engine::AudioClipPtr& clip, float volume) {
    // The music switch is not tested here; it acts only through the mixer's "music" parameter.
    if (!view_ || !view_->audioSource) return;
    auto& source = *view_->audioSource;
    source.clip = clip;
    source.volume = volume;
    source.Play();
}

void Sounds::PlaySound(const engine::AudioClipPtr& clip, float volume, float pitch, float delay, float duration) {
    if (!clip || !SoundsEnabled() || !view_) return;
    // The view takes delay before pitch, the reverse of this method. All are floats, so the
    // compiler would not notice a swap.
    view_->Play(clip, volume, delay, pitch, duration);
}

void Sounds::SetMasterVolume(float musicVolume, float soundsVolume) {
    // A linear map: 0.75 gives (1 - 0.75) * -80 = -20 dB. The value is only stored here; the mixer
    // gets it when SetMixer next runs.
    musicVolume_ = (1 - musicVolume) * kMinVolume;
    soundsVolume_ = (1 - soundsVolume) * kMinVolume;
}

void Sounds::Mute() {
    // Both states are saved before the switches go off, since Unmute restores from these copies.
    soundsTempValue_ = SoundsEnabled();
    musicTempValue_ = MusicEnabled();
    SetSoundsEnabled(false);
    SetMusicEnabled(false);
}

void Sounds::Unmute() {
    SetSoundsEnabled(soundsTempValue_);
    SetMusicEnabled(musicTempValue_);
}

void Sounds::ApplySettings(bool music, bool sound) {
    // The callback reads musicVolume_ when it runs, so it uses the latest master volume rather
    // than the one at creation.
    musicEnabled_ = std::make_unique<StoredValue<bool>>(
        "music", [this](bool on) { SetMixer("music", on, musicVolume_); }, music);
    soundsEnabled_ = std::make_unique<StoredValue<bool>>(
        "sound", [this](bool on) { SetMixer("sound", on, soundsVolume_); }, sound);
}

void Sounds::SetMixer(const char* parameter, bool on, float volume) {
    if (view_) view_->mixer().SetFloat(parameter, on ? volume : kMinVolume);
}

}  // namespace game
