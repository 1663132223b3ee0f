#pragma once

#include "engine/core/Reflection.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

// The standard easing family. The numbers are the ones content stores ("1 linear, 4 in-out sine, 0
// unset"), so they must never be renumbered.
enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// What Unset means for a tween: one fixed choice, so content that leaves an ease out behaves the same
// everywhere. Sequences default to Linear instead, so their nested tweens keep their own curves.
constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;

constexpr std::array<std::pair<std::string_view, Ease>, 32> kEaseNames{{
    {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},         {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},     {"InOutBounce", Ease::InOutBounce},
}};
constexpr std::span<const std::pair<std::string_view, Ease>> EnumEntries(Ease) { return kEaseNames; }

// Eased progress for t in [0, 1]; Unset evaluates as kDefaultEase. overshoot only shapes the Back eases.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Reads "OutBounce", "out-bounce", "outBounce" or the stored number (0..31).
bool ParseEase(std::string_view text, Ease& out);

template <>
struct Codec<Ease> {
    static bool Read(const Json& j, Ease& out, LoadContext& ctx);
    static Json Write(Ease e) { return EnumToString(e); }
};

}  // namespace engine
