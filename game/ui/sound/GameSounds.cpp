/*
 * Passes sound, music and haptic requests on to the injected services, filling in the arguments
 * that a record lacks. Injection has to come before any call, as the three pointers are used
 * directly.
 */
#include "game/ui/sound/GameSounds.h"

namespace game {

void GameSounds::Initialize() {
    Sounds->SetMasterVolume(SoundSettings->MasterMusicVolume, SoundSettings->MasterSoundsVolume);
    Sounds->ApplySettings(SoundSettings->MusicEnabled(), SoundSettings->SoundsEnabled());
    Vibrations->ApplySettings(SoundSettings->VibrationsEnabled());
}

// Pitch() draws anew on each call, so repeats of one sound can differ. The sound starts without
// delay and lasts as long as its clip.
void GameSounds::Play(const Audio& audio) { Sounds->PlaySound(audio.clip, audio.volume, audio.Pitch(), 0, -1); }

void GameSounds::Play(const engine::AudioClipPtr& clip) { Sounds->PlaySound(clip, 1, 1, 0, -1); }

void GameSounds::Play(const game::Music& music) { Sounds->PlayTheme(music.clip, music.volume); }

void GameSounds::Tap(const Audio* overrideSound) {
    // An override replaces the sound alone; the haptic stays that of the settings.
    Play(overrideSound ? *overrideSound : SoundSettings->Tap);
    Haptic(SoundSettings->TapVibro);
}

void GameSounds::Haptic(HapticTypes type) { Vibrations->Impact(type); }

void GameSounds::Haptic(const Vibration& vibration) { Vibrations->Impact(vibration.intensity, vibration.sharpness); }

void GameSounds::Haptic(const ContinuousVibration& vibration) {
    Vibrations->Impact(vibration.intensity, vibration.sharpness, vibration.duration);
}

void GameSounds::Haptic(const AdvancedVibration& vibration) { Vibrations->Impact(vibration); }

}  // namespace game
