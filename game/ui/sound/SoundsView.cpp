/*
 * Plays each sound on its own object, built from the template under this view's transform, and
 * hands the SoundObject back to the caller. The mixer is looked up in the current world on each
 * call rather than kept.
 */
#include "game/ui/sound/SoundsView.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/sound/SoundObject.h"

namespace game {

static const engine::ComponentRegistration<SoundsView> STOREYLINE_UNIQUE_NAME(registration)("SoundsView");

engine::AudioMixer& SoundsView::mixer() const { return engine::World::Current().Service<engine::AudioSystem>().mixer(); }

SoundObject* SoundsView::Play(const engine::AudioClipPtr& clip, float volume, float delay, float pitch, float duration) {
    engine::InstantiateOptions options;
    options.parent = &transform();
    engine::GameObject* go = engine::Instantiate(soundPrefab, options);
    if (!go) return nullptr;
    auto* sound = go->GetComponent<SoundObject>();
    if (!sound) {
        engine::Log::Error("Template '{}' has no SoundObject; the sound is not played", soundPrefab.path);
        // The object was already built and parented here, so without this each failed call would
        // leave an unused child behind.
        engine::Destroy(go);
        return nullptr;
    }
    sound->Play(clip, volume, delay, pitch, duration);
    return sound;
}

}  // namespace game
