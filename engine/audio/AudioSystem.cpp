/*
 * Keeps raw pointers to the playing sources and advances each one in the world's input phase.
 * Gains are looked up anew each frame, so a mixer change reaches voices that already play.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_({"music", "sound"}) {
    hook_ = world.OnPhase(Phase::Input, -1000, [this] { Advance(); });
}

AudioSystem::~AudioSystem() {
    // Stopping a source can remove it from playing_, hence the walk over a copy.
    for (auto* source : std::vector<AudioSource*>(playing_)) source->Stop();
}

void AudioSystem::Started(AudioSource& source) {
    // A source listed twice would advance twice per frame.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}

void AudioSystem::Stopped(AudioSource& source) {
    playing_.erase(std::remove(playing_.begin(), playing_.end(), &source), playing_.end());
}

void AudioSystem::Advance() {
    const float dt = world_.unscaledDeltaTime();
    // Sources that end leave the list; a copy keeps the walk valid.
    for (auto* source : std::vector<AudioSource*>(playing_))
        if (!source->Advance(dt, mixer_.Gain(source->outputGroup))) Stopped(*source);
}

}  // namespace engine
