#include "game/foundation/tools/IntExtensions.h"

#include "game/foundation/tools/TextFormat.h"

namespace game {

std::string IntExtensions::ToStringPostfix(int32_t value) {
    if (value < 1000) return std::to_string(value);
    double quotient = value;
    size_t n = 0;
    while (quotient >= 1000) {
        quotient /= 1000;
        ++n;
    }
    if (n >= Postfixes.size()) return "Infinity";
    // The quotient rounds only when formatted: 999999 gives "1000.00k".
    return Format("{0:F2}{1}", quotient, Postfixes[n]);
}

}  // namespace game
