#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: 16-bit samples at one frequency, mono or stereo. Clips are loaded by resource path
// without extension ("Sounds/Tap" is resources/Sounds/Tap.wav) and cached, failures included.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null, with one error line naming the path, when the file is missing or does not decode.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    static void ClearCache();

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds at pitch 1.
    float length() const;

    // The output's buffer of this clip; made by the device on first play.
    mutable unsigned deviceBuffer = 0;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int frequency_ = 0;
    int channels_ = 1;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip field in content is its resource path.
template <>
struct Codec<AudioClipPtr> {
    static bool Read(const Json& j, AudioClipPtr& out, LoadContext& ctx);
    static Json Write(const AudioClipPtr& clip) { return clip ? Json(clip->name()) : Json(nullptr); }
};

}  // namespace engine
