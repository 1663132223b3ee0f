#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace game {

// One sound of a settings asset: the clip with its volume and a pitch range.
struct Audio {
    engine::AudioClipPtr clip;
    float minPitch = 1;
    float maxPitch = 1;
    float volume = 1;

    // A new uniform draw in [minPitch, maxPitch] on every read.
    float Pitch() const { return minPitch < maxPitch ? engine::Random::Range(minPitch, maxPitch) : minPitch; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &Audio::clip);
        r.Field("minPitch", &Audio::minPitch);
        r.Field("maxPitch", &Audio::maxPitch);
        r.Field("volume", &Audio::volume);
    }
};

struct Music {
    engine::AudioClipPtr clip;
    float volume = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &Music::clip);
        r.Field("volume", &Music::volume);
    }
};

}  // namespace game
