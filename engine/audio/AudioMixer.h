#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Volume groups that sources play through. Each group exposes one parameter of its own name: its
// volume in decibels (0 is full, -80 and below is silence).
class AudioMixer {
public:
    static constexpr float kSilence = -80.0f;

    explicit AudioMixer(std::vector<std::string> groups);

    // False for a parameter the mixer does not expose.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // The linear gain of a group; a source outside every group plays at full gain.
    float Gain(std::string_view group) const;
    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        float decibels = 0;
    };
    std::vector<Group> groups_;
};

}  // namespace engine
