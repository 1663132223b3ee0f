#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {

class World;
class AudioSource;

// The world's sounds: the mixer with the groups "music" and "sound", and the clock of every playing
// source, advanced at the start of each frame by its real time.
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();

    AudioMixer& mixer() { return mixer_; }
    // The sources playing now (delays included), in the order they started.
    const std::vector<AudioSource*>& playing() const { return playing_; }

    void Started(AudioSource& source);
    void Stopped(AudioSource& source);

private:
    void Advance();

    World& world_;
    AudioMixer mixer_;
    std::vector<AudioSource*> playing_;
    Connection hook_;
};

}  // namespace engine
