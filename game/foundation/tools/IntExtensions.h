#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct IntExtensions {
    static constexpr std::array<std::string_view, 16> Postfixes{"",   "k",  "M",  "B",  "T",  "P",  "E",  "Z",
                                                                "Y",  "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};
    // Compact number texts: 999 -> "999", 1500 -> "1.50k", 2000000 -> "2.00M". Below 1000 (negative
    // values included) the plain number.
    static std::string ToStringPostfix(int32_t value);
};

}  // namespace game
