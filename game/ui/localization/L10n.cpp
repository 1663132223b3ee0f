/*
 * Serves the player's texts from a table held in memory. Load keeps the rows and their header,
 * PrepareLocalization then picks a language column and fills the key-to-text map, and Localize
 * looks keys up in that map. Texts with arguments also pass through ProcessArgsAndPlurals, which
 * fills the placeholders, replaces plural constructs until none match and turns written line
 * breaks into real ones. Load has to come before PrepareLocalization; switching the language only
 * repeats the second step, on the rows already read.
 */
#include "game/ui/localization/L10n.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/ui/localization/CsvReader.h"

// Must stand before the include: pcre2.h uses it to map its general names to the 8-bit functions,
// which work on the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace game {

namespace {

// Takes "[0|one|few|many]" as well as the shorter "[0|one|many]", where the last group stays
// unset. The argument number is a single digit, so only arguments 0 to 9 can choose a form.
const char* const kPluralPattern = R"(\[(?<ref>\d)\|(?<single>.*?)\|(?<plural2>.*?)(?:\|(?<plural5>.*?)\]|\]))";

// The compiled plural pattern, shared by every call.
pcre2_code* PluralPattern() {
    // Compiled at the first call and kept from then on. A failure is logged once, and the null
    // result leaves plural constructs in the texts unresolved.
    static pcre2_code* code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPluralPattern), PCRE2_ZERO_TERMINATED,
                                      PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
        if (!c) engine::Log::Error("Localization: the plural pattern does not compile (error {})", error);
        return c;
    }();
    return code;
}

// A form as a replacement of the match: "$$" is a dollar, "$n", "${n}", "${name}" and "$&" the groups.
std::string Expand(std::string_view form, std::string_view subject, const PCRE2_SIZE* ovector, int groups) {
    auto group = [&](int n) -> std::string_view {
        // A group outside the match, or one that took no part in it, expands to nothing.
        if (n < 0 || n >= groups || ovector[2 * n] == PCRE2_UNSET) return {};
        return subject.substr(ovector[2 * n], ovector[2 * n + 1] - ovector[2 * n]);
    };
    auto named = [&](std::string_view name) -> int {
        // These numbers follow the order of the groups in kPluralPattern and must change with it.
        static const std::pair<std::string_view, int> kNames[] = {{"ref", 1}, {"single", 2}, {"plural2", 3}, {"plural5", 4}};
        for (auto& [n, i] : kNames)
            if (n == name) return i;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '$' || i + 1 >= form.size()) {
            out += form[i];
            continue;
        }
        char next = form[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            out += group(0);
            ++i;
        } else if (next >= '0' && next <= '9') {
            // Takes digits only while they still name an existing group. With 5 groups, "$12" is
            // group 1 followed by the character 2, and "$7" gives nothing.
            size_t j = i + 1;
            int n = 0;
            while (j < form.size() && form[j] >= '0' && form[j] <= '9' && n * 10 + (form[j] - '0') < groups)
                n = n * 10 + (form[j++] - '0');
            if (j == i + 1) n = form[j++] - '0';  // a group past the last: empty
            out += group(n);
            i = j - 1;
        } else if (next == '{') {
            size_t close = form.find('}', i + 2);
            if (close == std::string_view::npos) {
                out += '$';
                continue;
            }
            std::string_view name = form.substr(i + 2, close - i - 2);
            // Stays -1 for empty braces, an unknown name or a number of four or more digits, and
            // the reference is then copied as written. A shorter number past the last group gives
            // nothing instead.
            int n = -1;
            if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                if (name.size() < 4) std::from_chars(name.data(), name.data() + name.size(), n);
            } else {
                n = named(name);
            }
            if (n < 0) out.append(form.substr(i, close - i + 1));
            else out += group(n);
            i = close;
        } else {
            out += '$';
        }
    }
    return out;
}

// Builds the result aside and searches on behind each match in the old text, so an inserted piece
// that contains the searched text is not replaced again.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out += with;
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

// Null settings are replaced by the loaded ones. No texts are read here: until PrepareLocalization
// has filled the map, Localize gives back the keys.
L10n::L10n(std::shared_ptr<const LocalizationSettings> settings, SystemLanguage deviceLanguage)
    : settings_(settings ? std::move(settings) : LocalizationSettings::Load()), storedLanguage_("Lang", deviceLanguage) {}

SystemLanguage L10n::DeviceLanguage() { return LanguageOfLocale(engine::SystemLocale()); }

SystemLanguage L10n::StoredLanguage() const { return storedLanguage_.Value(); }

void L10n::Initialize() {
    auto table = engine::Resources::LoadText(std::string(LockitName) + ".csv");
    if (!table) {
        engine::Log::Error("Localization: the table \"{}\" does not load; texts show their keys", LockitName);
        // An empty table lets start-up continue; PrepareLocalization then finds no columns and
        // leaves the map empty.
        table = std::string();
    }
    Load(*table);
}

// Changes the rows and the header only; the texts in use stay until PrepareLocalization runs.
void L10n::Load(std::string_view table) {
    rows_ = CsvReader().ReadAll(table);
    // The header keeps its key cell at index 0, so an index in languages_ is also the column
    // number in every row.
    languages_ = rows_.empty() ? std::vector<std::string>{} : rows_.front();
}

void L10n::PrepareLocalization() {
    // A language the settings do not enable is replaced in the stored value itself. A missing
    // column further down changes only current_, so the stored choice survives for a table that
    // has it.
    if (!IsLanguageSupported(storedLanguage_.Value())) storedLanguage_.SetValue(DefaultLanguage);
    current_ = storedLanguage_.Value();
    texts_.clear();
    // Gives 0 for a language that is not in the header, which is free to mean "none" because that
    // column holds the keys.
    auto column = [&](SystemLanguage language) -> size_t {
        auto it = std::find(languages_.begin(), languages_.end(), LanguageName(language));
        return it == languages_.end() ? 0 : static_cast<size_t>(it - languages_.begin());
    };
    size_t c = column(current_);
    if (c == 0) {
        engine::Log::Warning("There is no localization for {} language in LocKit, using default {} language",
                          LanguageName(current_), LanguageName(DefaultLanguage));
        current_ = DefaultLanguage;
        c = column(current_);
    }
    // Column 0 holds the keys: a table without an English column serves them.
    if (c == 0) {
        engine::Log::Error("Localization: the table \"{}\" has no {} column; texts show their keys", LockitName,
                           LanguageName(DefaultLanguage));
        // Ready means that the preparation has run, even when it found no texts.
        ready_ = true;
        return;
    }
    // Row 0 is the header.
    for (size_t r = 1; r < rows_.size(); ++r) {
        const auto& row = rows_[r];
        // Comment rows, rows of a key alone, and lines of delimiters only (no cells) hold no text.
        if (row.size() < 2 || row[0].starts_with("=")) continue;
        // The reader drops empty cells at the end of a row, so a row can be too short for column
        // c: with c at 3 and three cells, the text comes from column 1. An empty cell with filled
        // ones after it stays an empty text. When a key repeats, the last row wins.
        texts_[row[0]] = c < row.size() ? row[c] : row[1];
    }
    engine::Log::Info("{} localization loaded", LanguageName(current_));
    ready_ = true;
}

// A missing key returns the caller's own string, so that reference lives no longer than the
// argument. A reference to a found text holds until PrepareLocalization clears the map.
const std::string& L10n::Localize(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? key : it->second;
}

std::string L10n::Localize(const std::string& key, std::span<const FormatArg> args) const {
    return ProcessArgsAndPlurals(Localize(key), args);
}

std::string L10n::ProcessArgsAndPlurals(std::string_view localized, std::span<const FormatArg> args) {
    // Without arguments the text skips Format, so its placeholders stay as written.
    std::string text = args.empty() ? std::string(localized) : Format(localized, args);
    pcre2_code* pattern = PluralPattern();
    if (pattern) {
        pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern, nullptr);
        int round = 0;
        while (true) {
            // Each round searches from the start again, because a replacement may itself contain a
            // construct or complete one. No match ends the loop, and so does a matching error.
            int rc = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
            if (rc < 0) break;
            if (++round > kMaxPluralRounds) {
                engine::Log::Error("Plural forms in \"{}\" keep making new constructs; left as they are after {} rounds",
                                   text, kMaxPluralRounds);
                break;
            }
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match);
            auto group = [&](int n) -> std::string_view {
                if (n >= rc || ov[2 * n] == PCRE2_UNSET) return {};
                return std::string_view(text).substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
            };
            bool hasPlural5 = rc > 4 && ov[8] != PCRE2_UNSET;
            std::string construct(group(0)), ref(group(1));
            // With three parts only, the second form also serves as plural5: "[0|coin|coins]"
            // gives "coins" for 3 and for 5.
            std::string_view single = group(2), plural2 = group(3), plural5 = hasPlural5 ? group(4) : group(3);
            // The fallback for every problem below: each failed check logs its error and leaves
            // this choice, so the construct is still replaced.
            std::string_view chosen = plural5;
            int argNumber = 0;
            auto [end, ec] = std::from_chars(ref.data(), ref.data() + ref.size(), argNumber);
            if (ec != std::errc() || end != ref.data() + ref.size()) {
                engine::Log::Error("Cannot parse argument number in plural forms construction {}, {}. Replacing with "
                                   "plural5 form.",
                                   construct, ref);
            } else if (argNumber >= static_cast<int>(args.size())) {
                engine::Log::Error(
                        "Not enough parameters in localized string. Number of parameters is {}, but argNumber is {} in "
                        "plural forms construction {}. Replacing with plural5 form.",
                        args.size(), argNumber, construct);
            } else {
                std::string value;
                args[static_cast<size_t>(argNumber)].Format({}, value);
                long long n = 0;
                auto [e, err] = std::from_chars(value.data(), value.data() + value.size(), n);
                // The formatted argument must be a whole number from its first character to its
                // last; "3.5" or a word keeps the plural5 form.
                if (err != std::errc() || e != value.data() + value.size() || value.empty()) {
                    engine::Log::Error(
                            "Cannot parse argument {}, which is {}. Problem in plural forms construction {}. Replacing it "
                            "with plural5 form.",
                            argNumber, value, construct);
                } else {
                    // The last two digits decide: 1, 21 and 101 take single, 2 to 4 and 22 take
                    // plural2, while 0, 5, 11 to 19 and 112 take plural5. Negative numbers leave a
                    // remainder of zero or below and so take plural5.
                    long long k = n % 100;
                    long long d = k % 10;
                    if (k >= 11 && k <= 19) chosen = plural5;
                    else if (d >= 2 && d <= 4) chosen = plural2;
                    else if (d == 1) chosen = single;
                    else chosen = plural5;
                }
            }
            // The forms are views into text, so they must be expanded into a string of their own
            // before ReplaceAll changes it.
            std::string replacement = Expand(chosen, text, ov, rc);
            // Equal constructs elsewhere in the text would choose the same form, so one round
            // replaces them all.
            ReplaceAll(text, construct, replacement);
            if (text.size() > kMaxTextSize) {
                engine::Log::Error("Plural forms keep growing a localized text past {} bytes; it is cut there",
                                   kMaxTextSize);
                text.resize(kMaxTextSize);
                break;
            }
        }
        pcre2_match_data_free(match);
    }
    // Comes after the plural forms, because the dot in their pattern does not match a line feed by
    // default, and a real break inside a construct would keep it from matching.
    ReplaceAll(text, "\\n", "\n");
    return text;
}

bool L10n::IsLanguageSupported(SystemLanguage language) const {
    for (const auto& item : settings_->Items)
        if (!item.Disabled && item.Language == language) return true;
    return false;
}

std::vector<SystemLanguage> L10n::GetSupportedLanguages() const {
    std::vector<SystemLanguage> out;
    for (const auto& item : settings_->Items)
        if (!item.Disabled) out.push_back(item.Language);
    return out;
}

// Disabled languages are searched too, unlike in the two methods above; a language not listed
// gives an empty string.
std::string L10n::GetLanguageIcon(SystemLanguage language) const {
    for (const auto& item : settings_->Items)
        if (item.Language == language) return item.Icon;
    return {};
}

void L10n::SwitchLanguageTo(SystemLanguage language) {
    // Checked before anything changes, so a refused language leaves the stored choice and the
    // current texts as they were.
    if (!IsLanguageSupported(language))
        throw std::invalid_argument("Language " + std::string(LanguageName(language)) + " is not supported");
    storedLanguage_.SetValue(language);
    PrepareLocalization();
}

}  // namespace game
