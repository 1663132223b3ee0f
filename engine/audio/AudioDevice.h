#pragma once

namespace engine {

class AudioClip;

// The process's sound output (OpenAL). Without one (nothing opened, no output found, or
// SDL_AUDIODRIVER=dummy) every call is a no-op and sources keep their timing and state all the same, so
// headless runs and tests see what would be heard. ALSOFT_DRIVERS=null opens OpenAL's own silent output,
// which runs every call as a real output would.
class AudioDevice {
public:
    // True when a real output opened; no output is not an error.
    static bool Open();
    static void Close();
    static bool IsOpen();
    static bool NullRequested();

    // A voice playing the clip from the start; 0 without an output.
    static unsigned StartVoice(const AudioClip& clip, float gain, float pitch, bool loop, float offset);
    static void SetVoice(unsigned voice, float gain, float pitch);
    static void StopVoice(unsigned voice);
    static void ReleaseBuffer(const AudioClip& clip);

    // What the output is playing: its live voices, and the gain of one.
    static int VoiceCount();
    static float VoiceGain(unsigned voice);
};

}  // namespace engine
