#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Instants of the shop's reload clocks. Microseconds reach back to the year 1, which stands for a time
// that was never set.
using ShopTime = std::chrono::sys_time<std::chrono::microseconds>;
using ShopDuration = std::chrono::microseconds;

inline constexpr ShopTime kNeverSetShopTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

// Where the shop reads the time; tests replace it to refill stacks and rotate offers on demand.
class IShopClock {
public:
    virtual ~IShopClock() = default;
    virtual ShopTime Now() const = 0;
};

class SystemShopClock : public IShopClock {
public:
    ShopTime Now() const override;
    static const SystemShopClock& Instance();
};

// A span of minutes as a duration, computed in double so a huge or odd value cannot overflow.
ShopDuration MinutesToDuration(double minutes);
double DurationToMinutes(ShopDuration span);

// ISO-8601 with the local offset ("2026-12-26T17:49:38.5+01:00"); the never-set time without one
// ("0001-01-01T00:00:00").
std::string FormatShopTime(ShopTime time);
// Reads what FormatShopTime writes; a text without an offset is taken as UTC. Nothing for any other text.
std::optional<ShopTime> ParseShopTime(std::string_view text);
// The constant form of a span: [-][d.]hh:mm:ss[.fffffff].
std::string FormatTimeSpan(ShopDuration span);

}  // namespace game
