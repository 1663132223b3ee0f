#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// The platform's system languages, in the platform's order (English is 10). Their names are the
// table's column headers and the stored preference's values.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
    Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

// Read and written by name, in settings and in the stored preference.
std::span<const std::pair<std::string_view, SystemLanguage>> EnumEntries(SystemLanguage);

std::string_view LanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseLanguage(std::string_view name);
// The language of a locale code ("de-DE", "pt_BR.UTF-8", "zh-Hant-TW"); Unknown when none matches.
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace game
