#pragma once

#include "engine/core/Math.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// A length of time for clock texts ("mm':'ss"), kept in seconds.
struct TimeSpan {
    double totalSeconds = 0;
    static TimeSpan FromSeconds(double seconds) { return {seconds}; }
};

// One argument of a composite format: numbers, texts, booleans, time spans and vectors.
class FormatArg {
public:
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    FormatArg(I v) {
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
        bits_ = sizeof(I) * 8;
    }
    FormatArg(bool v) : kind_(Kind::Bool), signed_(v) {}
    FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(TimeSpan v) : kind_(Kind::Time), double_(v.totalSeconds) {}
    FormatArg(const engine::Vector2& v) : kind_(Kind::Vector), vector_(v.x, v.y, 0), components_(2) {}
    FormatArg(const engine::Vector3& v) : kind_(Kind::Vector), vector_(v), components_(3) {}

    // The argument's text for one format specifier ("F2", "D2", "X2", "N0", "0.00", "mm':'ss", or empty).
    // false when the specifier does not apply; out then holds the plain text.
    bool Format(std::string_view spec, std::string& out) const;

private:
    enum class Kind { Signed, Unsigned, Bool, Float, Double, Text, Time, Vector };
    Kind kind_;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double double_ = 0;
    std::string text_;
    engine::Vector3 vector_{0};
    int components_ = 0;
    int bits_ = 64;
};

// Composite formatting as the content writes it: "{0}", "{1:F2}", "{0,-6:D2}", "{{" and "}}" for braces.
// Numbers use "." as the decimal point and "," between thousands whatever the machine's locale, so
// texts are the same on every device. A broken format logs one error and keeps the broken item as it
// was written.
std::string Format(std::string_view composite, std::span<const FormatArg> args);
template <class... A>
std::string Format(std::string_view composite, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return Format(composite, std::span<const FormatArg>(list, sizeof...(A)));
}

// One value with one specifier, as value.ToString(spec) would give it.
std::string FormatNumber(double value, std::string_view spec);
std::string FormatInteger(long long value, std::string_view spec);
// Custom time-span formats: d, h, hh, m, mm, s, ss, f..fffffff, quoted literals; "c" or empty is
// [-][d.]hh:mm:ss[.fffffff].
std::string FormatTime(TimeSpan span, std::string_view spec);

// A whole number typed by a person: spaces around it and a leading '+' allowed; nothing for any other
// text or a number out of range.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace game
