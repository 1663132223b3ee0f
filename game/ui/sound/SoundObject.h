#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// One one-shot sound: it destroys its object once the sound has stopped or its time has run out.
class SoundObject : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    float time = 0;  // seconds left

    // A negative duration lives as long as the clip, any other as long as the shorter of the two.
    void Play(const engine::AudioClipPtr& clip, float volume, float delay, float pitch, float duration);
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("source", &SoundObject::source);
    }
};

}  // namespace game
