/*
 * Splits one input into a double, an integer, a composite format and a specifier, and puts them
 * through the game's formatters. The results are dropped, so a run only shows that each call
 * returns.
 */
#include "fuzz/Targets.h"

#include "game/foundation/tools/TextFormat.h"

#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// The input: 8 bytes of a double, 8 of an integer, then the composite format and, after a NUL, one
// specifier.
int TextFormat(const uint8_t* data, size_t size) {
    QuietLog();
    if (size < 16) return 0;
    double number = 0;
    long long integer = 0;
    // Copied bytewise because the input has no promised alignment; any bit pattern can arrive, NaN
    // and infinity included.
    std::memcpy(&number, data, 8);
    std::memcpy(&integer, data + 8, 8);
    std::string_view rest(reinterpret_cast<const char*>(data + 16), size - 16);
    // Without a NUL the whole rest is the composite and the specifier stays empty; "{0}", NUL,
    // "F2" gives "{0}" and "F2".
    size_t cut = rest.find('\0');
    std::string_view composite = rest.substr(0, cut);
    std::string_view specifier = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

    auto f = static_cast<float>(integer);
    engine::Vector3 v(static_cast<float>(number), f, -f);
    game::Format(composite, number, integer, game::TimeSpan::FromSeconds(number), v, std::string(specifier), f,
                 static_cast<unsigned>(integer), true);
    game::FormatNumber(number, specifier);
    game::FormatNumber(static_cast<double>(integer), specifier);
    game::FormatInteger(integer, specifier);
    game::FormatTime(game::TimeSpan::FromSeconds(number), specifier);
    game::FormatTime(game::TimeSpan::FromSeconds(static_cast<double>(integer)), specifier);
    return 0;
}

}  // namespace fuzz
