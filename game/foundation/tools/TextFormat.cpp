/*
 * Builds display texts from a composite pattern and typed arguments. Format copies literal text,
 * cuts out the brace items and hands the specifier of each valid one to FormatArg::Format, which
 * chooses a path by the argument's kind. Numbers go through StandardNumber, which passes anything
 * but a letter with an optional precision on to CustomNumber; time spans go through TimeText.
 * These helpers return false for a specifier they can't use, the callers then fall back to a plain
 * form, and Format logs the first problem once the text is complete.
 */
#include "game/foundation/tools/TextFormat.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Accepts up to two digits, so a precision is at most 99. Empty digits succeed without touching
// out, which lets a caller preset -1 to mean that no precision was given.
bool ParsePrecision(std::string_view digits, int& out) {
    if (digits.empty()) return true;
    if (digits.size() > 2) return false;
    out = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// As .NET writes them.
std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "\u221E" : "-\u221E";
}

// Digits of |v| with prec decimals, rounded half away from zero on the exact binary value. Enough
// extra digits are generated that the digit after the cut is exact.
void FixedParts(double v, int prec, std::string& whole, std::string& fraction) {
    // The sign is dropped here and decided by the callers. With prec 0, 2.5 gives digits starting
    // with '5' and becomes 3; with prec 2, 1.005 is stored slightly below that value and becomes
    // 1.00.
    std::string s = fmt::format("{:.{}f}", std::fabs(v), prec + 25);
    size_t dot = s.find('.');
    whole = s.substr(0, dot);
    std::string digits = s.substr(dot + 1);
    fraction = digits.substr(0, static_cast<size_t>(prec));
    if (digits[static_cast<size_t>(prec)] < '5') return;
    std::string all = whole + fraction;
    // Carries the round-up leftwards through the nines. 9.99 with one decimal starts as "99",
    // turns into "00", runs off the front and gains a '1', giving "100".
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
            all[static_cast<size_t>(i)] = '0';
        } else {
            ++all[static_cast<size_t>(i)];
            break;
        }
    }
    if (i < 0) all.insert(all.begin(), '1');
    // The cut is counted from the right, so a digit gained by the carry lands in the whole part:
    // "100" splits into "10" and "0".
    whole = all.substr(0, all.size() - fraction.size());
    fraction = all.substr(all.size() - fraction.size());
}

std::string Group(const std::string& whole) {
    std::string out;
    int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups align from the right: "1234567" gets commas
        // before indexes 1 and 4. The input must be bare digits; a sign would be counted as one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[static_cast<size_t>(i)];
    }
    return out;
}

bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a + b)
        if (c != '0') return false;
    return true;
}

// A value that rounds to zero shows no minus sign.
std::string Fixed(double v, int prec, bool grouped) {
    if (!std::isfinite(v)) return NonFinite(v);
    std::string whole, fraction;
    FixedParts(v, prec, whole, fraction);
    // The sign is judged after rounding: with two decimals -0.004 gives "0.00", but -0.005 gives
    // "-0.01".
    std::string out = (std::signbit(v) && !AllZero(whole, fraction)) ? "-" : "";
    out += grouped ? Group(whole) : whole;
    if (prec > 0) out += "." + fraction;
    return out;
}


// "1.5e+20" -> "1.5E+20": the exponent written with its sign and at least minDigits digits.
std::string DotNetExponent(std::string s, bool upper, int minDigits) {
    size_t e = s.find_first_of("eE");
    // Text without an exponent passes through unchanged, so callers needn't know which notation
    // fmt chose.
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e);
    char sign = '+';
    size_t p = e + 1;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) sign = s[p++];
    // Leading zeros are stripped before padding, so the result doesn't depend on how many digits
    // fmt wrote: "06" with minDigits 3 becomes "6", then "006".
    std::string digits = s.substr(p);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(digits.begin());
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return mantissa + (upper ? "E" : "e") + sign + digits;
}

std::string Shortest(double v, bool single) {
    if (!std::isfinite(v)) return NonFinite(v);
    // A float argument is held as a double, so it is narrowed again first; otherwise 0.1f would
    // show the extra digits of its double form instead of "0.1".
    std::string s = single ? fmt::format("{}", static_cast<float>(v)) : fmt::format("{}", v);
    if (s == "-0") s = "0";
    return DotNetExponent(s, true, 2);
}

// Custom numeric patterns: '0' and '#' digit places, '.', ',' for thousands, '%', quoted literals.
bool CustomNumber(double v, std::string_view spec, std::string& out) {
    std::string prefix, suffix;
    int intZeros = 0, fracZeros = 0, fracPlaces = 0;
    bool grouped = false, seenDigit = false, afterPoint = false, percent = false, doneNumber = false;
    for (size_t i = 0; i < spec.size(); ++i) {
        char c = spec[i];
        std::string literal;
        if (c == '\'' || c == '"') {
            size_t close = spec.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            literal = std::string(spec.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\' && i + 1 < spec.size()) {
            literal = std::string(1, spec[++i]);
        } else if ((c == '0' || c == '#') && !doneNumber) {
            seenDigit = true;
            if (afterPoint) {
                ++fracPlaces;
                // Remembers the position of the last '0', so a '#' before it is kept too: "0.#0"
                // always shows two decimals, "0.0#" one or two.
                if (c == '0') fracZeros = fracPlaces;
            } else if (c == '0') {
                ++intZeros;
            }
            continue;
        } else if (c == '.' && !doneNumber && !afterPoint) {
            afterPoint = true;
            continue;
        } else if (c == ',' && !doneNumber && !afterPoint && seenDigit) {
            grouped = true;
            continue;
        } else {
            if (c == '%') percent = true;
            literal = std::string(1, c);
        }
        // The first literal after a digit place ends the number; from then on '0', '#', '.' and
        // ',' are plain text in the suffix.
        if (seenDigit) doneNumber = true;
        (seenDigit ? suffix : prefix) += literal;
    }
    if (!seenDigit) return false;
    // Scaling comes before the finite check because a huge value can overflow to infinity here.
    // 0.25 with "0%" becomes 25 and prints "25%".
    if (percent) v *= 100;
    if (!std::isfinite(v)) {
        out = NonFinite(v);
        return true;
    }
    std::string whole, fraction;
    FixedParts(v, fracPlaces, whole, fraction);
    // Rounding has already used all the places; now zeros in the optional ones go. 2.5 with "0.0#"
    // is "2.50" and shrinks to "2.5".
    while (static_cast<int>(fraction.size()) > fracZeros && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    while (whole.size() > 1 && whole[0] == '0') whole.erase(whole.begin());
    // Without a '0' before the point a zero whole part vanishes, so 0.5 with "#.##" gives ".5" and
    // 0 with "#" gives an empty number.
    if (whole == "0" && intZeros == 0) whole.clear();
    while (static_cast<int>(whole.size()) < intZeros) whole.insert(whole.begin(), '0');
    bool zero = AllZero(whole, fraction);
    out = (std::signbit(v) && !zero) ? "-" : "";
    // The minus stands before the prefix, so -5 with "$0" is "-$5". Grouping follows the zero
    // padding: 5 with "0,000" becomes "0005", then "0,005".
    out += prefix + (grouped ? Group(whole) : whole);
    if (!fraction.empty()) out += "." + fraction;
    out += suffix;
    return true;
}

// The single flag matters just for the shortest form; the other formats work on the double. A
// letter with a valid precision but no case below returns false instead of being tried as a custom
// pattern.
bool StandardNumber(double v, bool single, std::string_view spec, std::string& out) {
    if (spec.empty()) {
        out = Shortest(v, single);
        return true;
    }
    char letter = spec[0];
    int prec = -1;
    if (std::isalpha(static_cast<unsigned char>(letter)) && ParsePrecision(spec.substr(1), prec)) {
        if (!std::isfinite(v)) {
            out = NonFinite(v);
            return true;
        }
        switch (std::toupper(static_cast<unsigned char>(letter))) {
            case 'F': out = Fixed(v, prec < 0 ? 2 : prec, false); return true;
            case 'N': out = Fixed(v, prec < 0 ? 2 : prec, true); return true;
            case 'P':
                // The product is checked again because a finite v can overflow when scaled. 0.125
                // with "P1" gives "12.5 %".
                out = std::isfinite(v * 100) ? Fixed(v * 100, prec < 0 ? 2 : prec, true) + " %" : NonFinite(v * 100);
                return true;
            case 'E':
                out = DotNetExponent(fmt::format("{:.{}e}", v, prec < 0 ? 6 : prec), letter == 'E', 3);
                return true;
            case 'G':
            case 'R':
                // Covers both no precision (-1) and an explicit 0; either means the shortest text
                // that reads back as the same value.
                if (prec <= 0) {
                    out = Shortest(v, single);
                } else {
                    out = DotNetExponent(fmt::format("{:.{}g}", v, prec), letter != 'g', 2);
                }
                return true;
            default: break;
        }
        return false;
    }
    return CustomNumber(v, spec, out);
}

bool IntegerOnly(char letter) { return letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x'; }

// Never cuts: a width at or below the length, including the -1 of a missing precision, returns the
// digits as they are.
std::string Pad(std::string digits, int width) {
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return digits;
}

}  // namespace

std::string FormatNumber(double value, std::string_view spec) {
    std::string out;
    if (!StandardNumber(value, false, spec, out)) out = Shortest(value, false);
    return out;
}

std::string FormatInteger(long long value, std::string_view spec) {
    std::string out;
    // The result can be ignored because a refused specifier leaves the plain number in out.
    FormatArg(value).Format(spec, out);
    return out;
}

std::string FormatTime(TimeSpan span, std::string_view spec) {
    std::string out;
    FormatArg(span).Format(spec, out);
    return out;
}

namespace {

bool TimeText(double seconds, std::string_view spec, std::string& out) {
    // Whole milliseconds, as the game's clocks always counted, within the range of a .NET TimeSpan.
    constexpr double kMaxSeconds = 922337203685.0;
    // Must come before the clamp, which lets NaN through, and llround has no defined result for
    // it.
    if (std::isnan(seconds)) seconds = 0;
    seconds = std::clamp(seconds, -kMaxSeconds, kMaxSeconds);
    long long ms = std::llround(seconds * 1000);
    bool negative = ms < 0;
    // The clamp keeps ms far inside the range of long long, so negating it can't overflow.
    unsigned long long a = static_cast<unsigned long long>(negative ? -ms : ms);
    // Days are not wrapped, the smaller units are: 90061.5 seconds is 1 day, 1 hour, 1 minute and
    // 1 second.
    unsigned long long days = a / 86400000ULL, hours = a / 3600000ULL % 24, minutes = a / 60000ULL % 60,
                       secs = a / 1000ULL % 60;
    // The millisecond remainder as seven decimals of a second: 45 ms gives "0450000".
    std::string ticks = Pad(std::to_string(a % 1000ULL * 10000ULL), 7);
    if (spec.empty() || spec == "c" || spec == "t" || spec == "T") {
        out = negative ? "-" : "";
        if (days) out += std::to_string(days) + ".";
        out += Pad(std::to_string(hours), 2) + ":" + Pad(std::to_string(minutes), 2) + ":" +
               Pad(std::to_string(secs), 2);
        if (a % 1000ULL) out += "." + ticks;
        return true;
    }
    // Custom patterns write no sign, so -90 seconds with "mm':'ss" reads "01:30". A false return
    // may leave partial text in out, which the caller must replace.
    out.clear();
    for (size_t i = 0; i < spec.size();) {
        char c = spec[i];
        size_t run = 1;
        while (i + run < spec.size() && spec[i + run] == c) ++run;
        switch (c) {
            case 'd': out += Pad(std::to_string(days), static_cast<int>(run)); break;
            case 'h': out += Pad(std::to_string(hours), run > 1 ? 2 : 1); break;
            case 'm': out += Pad(std::to_string(minutes), run > 1 ? 2 : 1); break;
            case 's': out += Pad(std::to_string(secs), run > 1 ? 2 : 1); break;
            // Cuts rather than rounds: 1.999 seconds with "f" gives "9", so the fraction never has
            // to carry into the seconds.
            case 'f': out += ticks.substr(0, std::min<size_t>(run, 7)); break;
            case 'F': {
                std::string f = ticks.substr(0, std::min<size_t>(run, 7));
                while (!f.empty() && f.back() == '0') f.pop_back();
                out += f;
                break;
            }
            case '\'':
            case '"': {
                size_t close = spec.find(c, i + 1);
                if (close == std::string_view::npos) return false;
                out += spec.substr(i + 1, close - i - 1);
                // Moves past the closing quote and skips the step at the loop's end, whose run was
                // counted from the opening quote.
                i = close + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= spec.size()) return false;
                out += spec[i + 1];
                i += 2;
                continue;
            default:
                // An unknown letter rejects the whole pattern; other characters, such as ':', are
                // copied through.
                if (std::isalpha(static_cast<unsigned char>(c))) return false;
                out += std::string(run, c);
        }
        i += run;
    }
    return true;
}

}  // namespace

bool FormatArg::Format(std::string_view spec, std::string& out) const {
    switch (kind_) {
        case Kind::Bool: out = signed_ ? "True" : "False"; return true;
        case Kind::Text: out = text_; return true;
        case Kind::Float:
        case Kind::Double:
            // Refused before StandardNumber, which would accept "D" or "X" for an infinite or NaN
            // value because it tests for those ahead of the letter.
            if (int unused = 0; !spec.empty() && IntegerOnly(spec[0]) && ParsePrecision(spec.substr(1), unused)) {
                out = Shortest(double_, kind_ == Kind::Float);
                return false;
            }
            if (StandardNumber(double_, kind_ == Kind::Float, spec, out)) return true;
            out = Shortest(double_, kind_ == Kind::Float);
            return false;
        case Kind::Signed:
        case Kind::Unsigned: {
            const bool isSigned = kind_ == Kind::Signed;
            std::string plain = isSigned ? std::to_string(signed_) : std::to_string(unsigned_);
            if (spec.empty()) {
                out = plain;
                return true;
            }
            int prec = -1;
            if (IntegerOnly(spec[0]) && ParsePrecision(spec.substr(1), prec)) {
                if (spec[0] == 'D' || spec[0] == 'd') {
                    bool negative = isSigned && signed_ < 0;
                    // Works on the text rather than negating the value, so the lowest long long is
                    // handled too. The zeros go after the sign: -5 with "D3" is "-005".
                    std::string digits = negative ? plain.substr(1) : plain;
                    out = (negative ? "-" : "") + Pad(digits, prec);
                } else {
                    unsigned long long bits = isSigned ? static_cast<unsigned long long>(signed_) : unsigned_;
                    // Removes the sign extension beyond the argument's own width, so a 32-bit -1
                    // prints as FFFFFFFF. Shifting by 64 would be undefined, hence the test.
                    if (bits_ < 64) bits &= (1ULL << bits_) - 1;
                    out = Pad(spec[0] == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits), prec);
                }
                return true;
            }
            // Integers in "F", "N", "E", "G" and custom patterns format as their numeric value.
            double v = isSigned ? static_cast<double>(signed_) : static_cast<double>(unsigned_);
            // Skips the conversion to double, which can't hold every integer above 2^53 exactly.
            if ((spec[0] == 'G' || spec[0] == 'g') && spec.size() == 1) {
                out = plain;
                return true;
            }
            if (StandardNumber(v, false, spec, out)) return true;
            out = plain;
            return false;
        }
        case Kind::Time:
            if (TimeText(double_, spec, out)) return true;
            // The empty specifier always succeeds and overwrites whatever the failed pattern left.
            TimeText(double_, {}, out);
            return false;
        case Kind::Vector: {
            std::string_view each = spec.empty() ? std::string_view("F2") : spec;
            out = "(";
            bool ok = true;
            for (int i = 0; i < components_; ++i) {
                std::string part;
                // The call stands left of the && so that later components are still formatted
                // after one fails.
                ok = StandardNumber(vector_[i], true, each, part) && ok;
                out += (i ? ", " : "") + part;
            }
            out += ")";
            return ok;
        }
    }
    return false;
}

std::string Format(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16);
    std::string problem;
    auto fail = [&](std::string why) {
        // Keeps the first problem, so a text with several broken items logs one error.
        if (problem.empty()) problem = std::move(why);
    };
    for (size_t i = 0; i < composite.size();) {
        char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail("a '}' without its '{'");
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first '}', even one inside a quoted part of the specifier.
        size_t close = composite.find('}', i + 1);
        if (close == std::string_view::npos) {
            fail("a '{' that is never closed");
            out += composite.substr(i);
            break;
        }
        std::string_view item = composite.substr(i + 1, close - i - 1);
        std::string_view raw = composite.substr(i, close - i + 1);
        // Advances before the item is examined, so each continue below resumes after it.
        i = close + 1;

        std::string_view spec;
        // The colon is split off before the comma is sought; otherwise the comma in "{0:#,0}"
        // would be taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string align(item.substr(comma + 1));
            char* end = nullptr;
            long a = std::strtol(align.c_str(), &end, 10);
            if (align.empty() || (end && *end && !std::isspace(static_cast<unsigned char>(*end)))) {
                fail("a bad alignment in " + std::string(raw));
                out += raw;
                continue;
            }
            // The limit bounds the padding a text can ask for and keeps the narrowing to int
            // exact.
            alignment = static_cast<int>(std::clamp(a, -1000L, 1000L));
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        size_t index = 0;
        // At most five digits, so stoul can't throw for an index out of range.
        bool numeric = !item.empty() && item.size() < 6;
        for (char d : item) numeric = numeric && d >= '0' && d <= '9';
        if (numeric) index = static_cast<size_t>(std::stoul(std::string(item)));
        if (!numeric || index >= args.size()) {
            fail("no argument for " + std::string(raw));
            out += raw;
            continue;
        }
        std::string text;
        // A refused specifier is reported, yet the text left by the argument is still aligned and
        // written.
        if (!args[index].Format(spec, text)) fail("the format '" + std::string(spec) + "' does not fit argument " + std::string(item));
        int width = std::abs(alignment);
        if (static_cast<int>(text.size()) < width) {
            std::string fill(static_cast<size_t>(width) - text.size(), ' ');
            // A positive alignment pads on the left, a negative one on the right: 7 with
            // "{0,-6:D2}" is "07" and four spaces. Longer text is not cut.
            text = alignment > 0 ? fill + text : text + fill;
        }
        out += text;
    }
    if (!problem.empty()) engine::Log::Error("Text format \"{}\": {}", composite, problem);
    return out;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a leading '-' but no '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text, so "12a" gives nothing rather than 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace game
