#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class SoundObject;

// The sound objects' home, made from the template "Sounds": the template of one sound object, the
// world's mixer and the music source.
class SoundsView : public engine::Component {
public:
    engine::TemplateRef soundPrefab;
    engine::Ref<engine::AudioSource> audioSource;

    engine::AudioMixer& mixer() const;
    // A new sound object under this one, playing; null when the template does not build.
    SoundObject* Play(const engine::AudioClipPtr& clip, float volume, float delay, float pitch, float duration);

    template <class R>
    static void Reflect(R& r) {
        r.Field("soundPrefab", &SoundsView::soundPrefab);
        r.Field("audioSource", &SoundsView::audioSource);
    }
};

}  // namespace game
