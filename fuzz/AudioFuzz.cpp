/*
 * Reads the input as a sound clip in one entry point and as the sound settings in the other. A
 * clip may be refused, and then nothing is checked, but settings must come back for any input.
 */
#include "fuzz/Targets.h"

#include "engine/audio/AudioClip.h"
#include "game/ui/sound/SoundsSettings.h"

#include <cmath>

namespace fuzz {

int AudioClipLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Fuzz/Clip.wav", data, size);
    // Without this, a clip cached under the same name by an earlier input could be returned
    // instead of these bytes.
    engine::AudioClip::ClearCache();
    if (auto clip = engine::AudioClip::Load("Fuzz/Clip")) {
        Check(clip->channels() == 1 || clip->channels() == 2, "a clip is mono or stereo");
        Check(clip->frequency() > 0, "a clip has a frequency");
        Check(!clip->samples().empty(), "a clip has samples");
        Check(std::isfinite(clip->length()) && clip->length() > 0, "a clip's length is a positive number");
    }
    engine::AudioClip::ClearCache();
    return 0;
}

int SoundsSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/SoundsSettings.json", data, size);
    auto settings = game::SoundsSettings::Load("Settings/SoundsSettings");
    Check(settings != nullptr, "sound settings always load, the defaults at worst");
    settings->CurrentPlatformDefaultSettings();
    engine::AudioClip::ClearCache();
    return 0;
}

}  // namespace fuzz
