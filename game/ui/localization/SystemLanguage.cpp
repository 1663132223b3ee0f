/*
 * Converts languages between enum values, names and locale codes. The position of a name in kNames
 * is its enum value, and the name lookups in both directions rest on that. Locale codes go through
 * a separate table, where several codes may lead to one language. Input that matches nothing gives
 * Unknown or an empty optional, not an error.
 */
#include "game/ui/localization/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace game {

namespace {

// Must keep the order of the enum: a language added to one goes at the same place in the other,
// and the size 43 changes here and in kEntries. "Unknown" stays last because LanguageName falls
// back to the last entry.
constexpr std::array<std::string_view, 43> kNames{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown",
};

using L = SystemLanguage;
// ISO 639 codes, the old ones included (iw, in, no).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic},    {"eu", L::Basque},     {"be", L::Belarusian},   {"bg", L::Bulgarian},
    {"ca", L::Catalan},   {"zh", L::Chinese},   {"cs", L::Czech},      {"da", L::Danish},       {"nl", L::Dutch},
    {"en", L::English},   {"et", L::Estonian},  {"fo", L::Faroese},    {"fi", L::Finnish},      {"fr", L::French},
    {"de", L::German},    {"el", L::Greek},     {"he", L::Hebrew},     {"iw", L::Hebrew},       {"hu", L::Hungarian},
    {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},     {"ja", L::Japanese},
    {"ko", L::Korean},    {"lv", L::Latvian},   {"lt", L::Lithuanian}, {"nb", L::Norwegian},    {"nn", L::Norwegian},
    {"no", L::Norwegian}, {"pl", L::Polish},    {"pt", L::Portuguese}, {"ro", L::Romanian},     {"ru", L::Russian},
    {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"sk", L::Slovak},    {"sl", L::Slovenian}, {"es", L::Spanish},    {"sv", L::Swedish},      {"th", L::Thai},
    {"tr", L::Turkish},   {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
};

const std::array<std::pair<std::string_view, SystemLanguage>, 43> kEntries = [] {
    std::array<std::pair<std::string_view, SystemLanguage>, 43> out{};
    for (size_t i = 0; i < kNames.size(); ++i) out[i] = {kNames[i], static_cast<SystemLanguage>(i)};
    return out;
}();

}  // namespace

// The argument's value is ignored; its type picks the overload. The span points into a static
// array and so does not dangle.
std::span<const std::pair<std::string_view, SystemLanguage>> EnumEntries(SystemLanguage) { return kEntries; }

std::string_view LanguageName(SystemLanguage language) {
    // A negative value becomes a huge one here, so the single comparison below catches both ends.
    auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : kNames.back();
}

// The match is exact, case included: "english" gives nullopt, while "Unknown" parses to the value
// Unknown.
std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// Takes the leading letters in lower case, so "pt_BR.UTF-8" stops at the underscore and finds
// "pt". "zh-Hant-TW" gives Chinese, as the script part is not read.
SystemLanguage LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // Without the cast, a negative char would be undefined behaviour in isalpha.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (auto& [c, language] : kCodes)
        if (c == code) return language;
    return SystemLanguage::Unknown;
}

}  // namespace game
