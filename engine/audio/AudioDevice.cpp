/*
 * Keeps the one OpenAL device and context of the process, with the set of clips that have a buffer
 * there and the set of voices handed out. The context pointer is what marks the output as open. A
 * clip's samples are uploaded when its first voice starts and stay until the clip dies or the
 * output closes. Voices are plain source ids, and an id that is not in the set is ignored, so
 * callers may keep one past a close.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace engine {

namespace {

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Clips whose deviceBuffer is not 0; Close walks them to reset that field.
    std::set<const AudioClip*> buffered;
    // A voice that has played to its end stays here until StopVoice deletes its source.
    std::set<unsigned> voices;
};

Output& TheOutput() {
    static Output output;
    return output;
}

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

}  // namespace

bool AudioDevice::NullRequested() { return EnvIs("SDL_AUDIODRIVER", "dummy"); }

bool AudioDevice::IsOpen() { return TheOutput().context != nullptr; }

bool AudioDevice::Open() {
    auto& o = TheOutput();
    // Opening again is harmless; after a failure the next call tries afresh.
    if (o.context) return true;
    if (NullRequested()) {
        Log::Info("Audio: null output requested; sounds are silent");
        return false;
    }
    o.device = alcOpenDevice(nullptr);
    if (!o.device) {
        Log::Info("Audio: no sound output found; sounds are silent");
        return false;
    }
    o.context = alcCreateContext(o.device, nullptr);
    if (!o.context || !alcMakeContextCurrent(o.context)) {
        Log::Info("Audio: the sound output did not start; sounds are silent");
        if (o.context) alcDestroyContext(o.context);
        alcCloseDevice(o.device);
        // Both pointers go back to null, so IsOpen stays false and nothing closes them twice.
        o = {};
        return false;
    }
    Log::Info("Audio: playing through {}", alcGetString(o.device, ALC_DEVICE_SPECIFIER));
    return true;
}

void AudioDevice::Close() {
    auto& o = TheOutput();
    if (!o.context) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. Both need the context to be current, so it is released only afterwards, and the device
    // closes last.
    for (unsigned voice : o.voices) {
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    for (auto* clip : o.buffered) {
        alDeleteBuffers(1, &clip->deviceBuffer);
        // With 0 here the clip is uploaded again if an output opens later.
        clip->deviceBuffer = 0;
    }
    o.buffered.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(o.context);
    alcCloseDevice(o.device);
    o = {};
}

// Returns 0 when nothing plays: no output, no samples, a failed upload or no free source.
unsigned AudioDevice::StartVoice(const AudioClip& clip, float gain, float pitch, bool loop, float offset) {
    auto& o = TheOutput();
    if (!o.context || clip.samples().empty()) return 0;
    if (!clip.deviceBuffer) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
                     static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        clip.deviceBuffer = buffer;
        o.buffered.insert(&clip);
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this one stays silent
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip.deviceBuffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Relative to the listener at the default position, the source sits on the listener, so
    // distance does not change its volume.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_GAIN, gain);
    // OpenAL takes only positive pitches; AudioSource::Advance falls back to 1 in the same way,
    // which keeps its clock in step.
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    o.voices.insert(source);
    return source;
}

void AudioDevice::SetVoice(unsigned voice, float gain, float pitch) {
    if (!voice || !TheOutput().voices.count(voice)) return;
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, pitch > 0 ? pitch : 1.0f);
}

void AudioDevice::StopVoice(unsigned voice) {
    // A voice of an output closed since is gone already.
    if (!voice || !TheOutput().voices.erase(voice)) return;
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

int AudioDevice::VoiceCount() { return static_cast<int>(TheOutput().voices.size()); }

float AudioDevice::VoiceGain(unsigned voice) {
    if (!TheOutput().voices.count(voice)) return 0;
    float gain = 0;
    alGetSourcef(voice, AL_GAIN, &gain);
    return gain;
}

// Called by the clip's destructor. After a Close the field is already 0 and there is nothing to
// delete.
void AudioDevice::ReleaseBuffer(const AudioClip& clip) {
    auto& o = TheOutput();
    if (!clip.deviceBuffer || !o.context) return;
    alDeleteBuffers(1, &clip.deviceBuffer);
    clip.deviceBuffer = 0;
    o.buffered.erase(&clip);
}

}  // namespace engine
