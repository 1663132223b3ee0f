#pragma once

#include "game/foundation/tools/TextFormat.h"
#include "game/foundation/values/StoredValue.h"
#include "game/ui/localization/LocalizationSettings.h"
#include "game/ui/localization/SystemLanguage.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// The texts of the player's language, from the table "Lockit" (a key column, then one column per
// language named by its header). The language is the stored one ("Lang") when the settings enable it,
// else English; one that the table has no column for shows English until the next switch.
class L10n {
public:
    static constexpr const char* LockitName = "Lockit";
    static constexpr SystemLanguage DefaultLanguage = SystemLanguage::English;
    // Rounds of plural resolution before a text that keeps making new constructs is given up.
    static constexpr int kMaxPluralRounds = 100;
    // A form that repeats its own construct ("$&$&") doubles the text each round; it stops here.
    static constexpr size_t kMaxTextSize = 1 << 16;

    // The stored language defaults to the device's.
    explicit L10n(std::shared_ptr<const LocalizationSettings> settings,
                  SystemLanguage deviceLanguage = DeviceLanguage());

    // Reads the table resource; Load takes its text directly (tests, fuzzing).
    void Initialize();
    void Load(std::string_view table);
    void PrepareLocalization();

    const std::string& Localize(const std::string& key) const;
    std::string Localize(const std::string& key, std::span<const FormatArg> args) const;
    template <class... A>
    std::string LocalizeWith(const std::string& key, const A&... args) const {
        const FormatArg list[] = {FormatArg(args)...};
        return Localize(key, std::span<const FormatArg>(list, sizeof...(A)));
    }
    // Fills the numbered placeholders, resolves "[n|one|few|many]" plural constructs by argument n and
    // turns the two characters "\n" into line breaks.
    static std::string ProcessArgsAndPlurals(std::string_view localized, std::span<const FormatArg> args);

    // Throws std::invalid_argument "Language {0} is not supported" for a language the settings do not offer.
    void SwitchLanguageTo(SystemLanguage language);
    bool IsLanguageSupported(SystemLanguage language) const;
    std::vector<SystemLanguage> GetSupportedLanguages() const;
    std::string GetLanguageIcon(SystemLanguage language) const;

    SystemLanguage Current() const { return current_; }
    bool IsReady() const { return ready_; }
    SystemLanguage StoredLanguage() const;
    const std::vector<std::string>& languages() const { return languages_; }

    static SystemLanguage DeviceLanguage();

private:
    std::shared_ptr<const LocalizationSettings> settings_;
    StoredValue<SystemLanguage> storedLanguage_;
    SystemLanguage current_ = DefaultLanguage;
    bool ready_ = false;
    std::unordered_map<std::string, std::string> texts_;
    std::vector<std::string> languages_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace game
