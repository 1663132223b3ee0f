/*
 * Plays a clip on the object's own audio source and counts down its time in Update, which destroys
 * the object at the end.
 */
#include "game/ui/sound/SoundObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<SoundObject> STOREYLINE_UNIQUE_NAME(registration)("SoundObject");

void SoundObject::Play(const engine::AudioClipPtr& clip, float volume, float delay, float pitch, float duration) {
    source = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    const float length = clip ? clip->length() : 0;
    // A duration of 5 with a 2-second clip gives 2. Without a clip the time is 0, so the next
    // Update destroys the object.
    time = duration < 0 ? length : std::min(duration, length);
    if (!source) return;
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->PlayDelayed(delay);
}

void SoundObject::Update() {
    if (!source || !source->isPlaying() || time <= 0) {
        engine::Destroy(&gameObject());
        return;
    }
    time -= engine::World::Current().deltaTime();
}

}  // namespace game
