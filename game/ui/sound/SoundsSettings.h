#pragma once

#include "game/ui/sound/Audio.h"
#include "game/ui/sound/Vibration.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// The defaults of the three stored switches on one platform.
struct SoundsAvailabilitySettings {
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationEnabled = true;

    template <class R>
    static void Reflect(R& r) {
        r.Field("musicEnabled", &SoundsAvailabilitySettings::musicEnabled);
        r.Field("soundEnabled", &SoundsAvailabilitySettings::soundEnabled);
        r.Field("vibrationEnabled", &SoundsAvailabilitySettings::vibrationEnabled);
    }
};

// The sound framework's settings asset ("Settings/SoundsSettings"). A game extends it with its own
// sounds; the asset's "$type" names the class it is read as.
class SoundsSettings {
public:
    virtual ~SoundsSettings() = default;

    SoundsAvailabilitySettings iosDefaultSettings;
    SoundsAvailabilitySettings androidDefaultSettings;
    float MasterMusicVolume = 1;
    float MasterSoundsVolume = 1;
    game::Music Music;
    Audio Tap;
    HapticTypes TapVibro = HapticTypes::LightImpact;

    // The phone build reads the Android defaults.
    const SoundsAvailabilitySettings& CurrentPlatformDefaultSettings() const { return androidDefaultSettings; }
    bool MusicEnabled() const { return CurrentPlatformDefaultSettings().musicEnabled; }
    bool SoundsEnabled() const { return CurrentPlatformDefaultSettings().soundEnabled; }
    bool VibrationsEnabled() const { return CurrentPlatformDefaultSettings().vibrationEnabled; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("iosDefaultSettings", &SoundsSettings::iosDefaultSettings);
        r.Field("androidDefaultSettings", &SoundsSettings::androidDefaultSettings);
        r.Field("MasterMusicVolume", &SoundsSettings::MasterMusicVolume);
        r.Field("MasterSoundsVolume", &SoundsSettings::MasterSoundsVolume);
        r.Field("Music", &SoundsSettings::Music);
        r.Field("Tap", &SoundsSettings::Tap);
        r.Field("TapVibro", &SoundsSettings::TapVibro);
    }

    // Reads the asset at path as the class its "$type" names (this class when it names none). A
    // missing or broken asset logs one line and gives the defaults.
    static std::shared_ptr<SoundsSettings> Load(std::string_view path);

    using Reader = std::function<std::shared_ptr<SoundsSettings>(const engine::Json&, engine::LoadContext&)>;
    static void AddKind(std::string name, Reader reader);
};

// The registration line of a game's subclass, in its source file.
template <class T>
struct SoundsSettingsKind {
    explicit SoundsSettingsKind(std::string name) {
        SoundsSettings::AddKind(std::move(name), [](const engine::Json& json, engine::LoadContext& ctx) {
            auto settings = std::make_shared<T>();
            engine::ReadFields(json, *settings, ctx);
            return std::shared_ptr<SoundsSettings>(std::move(settings));
        });
    }
};

}  // namespace game
