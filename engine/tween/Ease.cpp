/*
 * Turns linear progress into eased progress, and reads ease choices from text or JSON.
 * EvaluateEase picks a formula for the ease, with the power and bounce families built on small
 * helpers. ParseEase matches loosely written names against kEaseNames, and the Codec adds stored
 * numbers and error reports on top of it. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness joined end to end. Each later one is centred on its own low
// point and lifted so that neighbours meet at 1: at t = 1/d the first gives n/d² = 1, and the
// second gives 0.25 + 0.75 = 1. Changing one constant alone opens a jump at a joint.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// The factor 2^(n-1) makes both halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125,
// and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001. This also keeps the square roots of the Circ eases from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // c3 is c1 + 1 so that InBack still ends on 1. With the default overshoot it dips below 0 on
    // the way: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    const float c1 = overshoot, c2 = overshoot * 1.525f, c3 = overshoot + 1;
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Unset: return EvaluateEase(kDefaultEase, t, overshoot);
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value outside the enumerators, which then behaves as Linear.
    return t;
}

bool ParseEase(std::string_view text, Ease& out) {
    // Case and separators do not matter: "in-out-sine", "InOutSine" and "inOutSine" are one name.
    auto squash = [](std::string_view s) {
        std::string r;
        for (char c : s)
            if (c != '-' && c != '_' && c != ' ') r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return r;
    };
    std::string wanted = squash(text);
    // Text made up of separators alone, such as "--", squashes to nothing and is refused. On
    // failure out keeps its old value.
    if (wanted.empty()) return false;
    for (auto& [name, value] : kEaseNames)
        if (squash(name) == wanted) {
            out = value;
            return true;
        }
    return false;
}

bool Codec<Ease>::Read(const Json& j, Ease& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        // The enum runs without gaps from 0, so the table's size is also the bound for stored
        // numbers.
        if (v >= 0 && v < static_cast<long long>(kEaseNames.size())) return out = static_cast<Ease>(v), true;
        ctx.Error("unknown ease number " + std::to_string(v));
        return false;
    }
    if (j.is_string() && ParseEase(j.get<std::string>(), out)) return true;
    ctx.Error(j.is_string() ? "unknown ease '" + j.get<std::string>() + "'" : std::string("expected an ease name"));
    return false;
}

}  // namespace engine
