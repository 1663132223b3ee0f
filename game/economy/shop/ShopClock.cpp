/*
 * Supplies the shop's current time and converts instants and spans to text and minutes. Instants
 * are UTC microseconds inside; only the text form carries a local offset, which FormatShopTime
 * adds to the clock digits and ParseShopTime subtracts again. The parser moves a small cursor over
 * the text and gives nothing at the first mismatch.
 */
#include "game/economy/shop/ShopClock.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>

namespace game {

using namespace std::chrono;

ShopTime SystemShopClock::Now() const { return time_point_cast<microseconds>(system_clock::now()); }

const SystemShopClock& SystemShopClock::Instance() {
    static const SystemShopClock clock;
    return clock;
}

ShopDuration MinutesToDuration(double minutes) {
    double micros = minutes * 60e6;
    // About 290 000 years either way: far beyond any reload, and still inside the representation.
    constexpr double limit = 9e18;
    // NaN becomes zero, since rounding it to an integer has no defined result; infinities are
    // caught by the limits below.
    if (!(micros == micros)) return ShopDuration::zero();
    if (micros > limit) micros = limit;
    if (micros < -limit) micros = -limit;
    return ShopDuration(std::llround(micros));
}

double DurationToMinutes(ShopDuration span) { return static_cast<double>(span.count()) / 60e6; }

namespace {

// Seconds east of UTC at that instant, so daylight saving follows the date being formatted and not
// today's; 0 when the time does not fit time_t or cannot be converted.
long LocalOffsetSeconds(ShopTime time) {
    auto seconds = duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
        return 0;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

std::string DateAndTime(sys_time<microseconds> t) {
    // Rounds down even before 1970, so rest is never negative and stays under 24 hours: one
    // microsecond before the epoch is 1969-12-31 with 23:59:59.999999 left.
    auto day = floor<days>(t);
    year_month_day ymd{day};
    auto rest = t - day;
    auto h = duration_cast<hours>(rest);
    auto m = duration_cast<minutes>(rest - h);
    auto s = duration_cast<seconds>(rest - h - m);
    auto us = (rest - h - m - s).count();
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), h.count(),
                                  m.count(), s.count());
    if (us != 0) {
        // 500000 becomes 5000000 and then 5; the nonzero check above guarantees a digit that stops
        // the loop.
        std::string fraction = fmt::format("{:06}0", us);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        out += "." + fraction;
    }
    return out;
}

struct Reader {
    std::string_view text;
    size_t at = 0;
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
            out = out * 10 + (text[at] - '0');
        }
        return true;
    }
    bool Char(char c) {
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    }
};

}  // namespace

std::string FormatShopTime(ShopTime time) {
    // Written without an offset, which ParseShopTime takes as UTC, so the never-set value compares
    // equal after a round trip.
    if (time == kNeverSetShopTime) return DateAndTime(time);
    long offset = LocalOffsetSeconds(time);
    std::string out = DateAndTime(time + seconds(offset));
    // The sign is written apart, so -12600 seconds gives -03:30.
    long absolute = offset < 0 ? -offset : offset;
    return out + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', absolute / 3600, absolute % 3600 / 60);
}

std::optional<ShopTime> ParseShopTime(std::string_view text) {
    Reader r{text};
    int y, mo, d, h, mi, s;
    if (!r.Digits(4, y) || !r.Char('-') || !r.Digits(2, mo) || !r.Char('-') || !r.Digits(2, d) || !r.Char('T') ||
        !r.Digits(2, h) || !r.Char(':') || !r.Digits(2, mi) || !r.Char(':') || !r.Digits(2, s))
        return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses dates such as 30 February; signs never pass Digits, so the clock parts need
    // only upper bounds.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    long long micros = 0;
    if (r.Char('.')) {
        int digits = 0;
        while (r.at < text.size() && std::isdigit(static_cast<unsigned char>(text[r.at]))) {
            // Digits past the sixth are read but dropped; the loop below scales short fractions,
            // so .5 goes from 5 to 500000.
            if (digits < 6) micros = micros * 10 + (text[r.at] - '0');
            ++digits;
            ++r.at;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 6; ++i) micros *= 10;
    }
    long offset = 0;
    if (r.Char('Z')) {
    } else if (r.at < text.size() && (text[r.at] == '+' || text[r.at] == '-')) {
        int sign = text[r.at++] == '-' ? -1 : 1;
        int oh, om;
        if (!r.Digits(2, oh) || !r.Char(':') || !r.Digits(2, om) || oh > 14 || om > 59) return std::nullopt;
        offset = sign * (oh * 3600L + om * 60L);
    }
    // Anything left over, even after a complete time, makes the text invalid.
    if (r.at != text.size()) return std::nullopt;
    ShopTime local = sys_days{ymd} + hours(h) + minutes(mi) + seconds(s) + microseconds(micros);
    // 17:49:38 with +01:00 is 16:49:38 UTC.
    return local - seconds(offset);
}

std::string FormatTimeSpan(ShopDuration span) {
    bool negative = span < ShopDuration::zero();
    // The most negative count has no positive twin; one microsecond off is of no consequence here.
    auto magnitude = negative
                         ? -(span.count() == std::numeric_limits<long long>::min() ? span.count() + 1 : span.count())
                         : span.count();
    ShopDuration rest(magnitude);
    // Peels off the units from largest to smallest: 90061.5 seconds becomes 1.01:01:01.5000000.
    auto d = duration_cast<days>(rest);
    rest -= d;
    auto h = duration_cast<hours>(rest);
    rest -= h;
    auto m = duration_cast<minutes>(rest);
    rest -= m;
    auto s = duration_cast<seconds>(rest);
    rest -= s;
    std::string out = negative ? "-" : "";
    if (d.count() != 0) out += fmt::format("{}.", d.count());
    out += fmt::format("{:02}:{:02}:{:02}", h.count(), m.count(), s.count());
    if (rest.count() != 0) out += fmt::format(".{:06}0", rest.count());
    return out;
}

}  // namespace game
