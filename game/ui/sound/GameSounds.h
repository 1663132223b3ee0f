#pragma once

#include "engine/di/Lifecycle.h"
#include "game/ui/sound/Audio.h"
#include "game/ui/sound/ISounds.h"
#include "game/ui/sound/IVibrations.h"
#include "game/ui/sound/SoundsSettings.h"

namespace game {

// What the game calls: turns the settings asset's records into calls of the sound and haptic services.
class GameSounds : public engine::di::IInitializable {
public:
    // Master volumes and the three stored switches, from the settings asset's defaults.
    void Initialize() override;

    void Play(const Audio& audio);
    void Play(const engine::AudioClipPtr& clip);
    void Play(const game::Music& music);
    // The tap sound (or the given one instead), then the tap haptic.
    void Tap(const Audio* overrideSound = nullptr);
    void Haptic(HapticTypes type);
    void Haptic(const Vibration& vibration);
    void Haptic(const ContinuousVibration& vibration);
    void Haptic(const AdvancedVibration& vibration);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GameSounds::Sounds).Inject(&GameSounds::Vibrations).Inject(&GameSounds::SoundSettings);
    }

protected:
    ISounds* Sounds = nullptr;
    IVibrations* Vibrations = nullptr;
    SoundsSettings* SoundSettings = nullptr;
};

}  // namespace game
