/*
 * Decides whether the player must be asked for consent, asks through the pop-up, and keeps the
 * answer in the preferences. The manager reads the stored answer, looks up the country unless the
 * settings ignore it, and then either confirms at once or shows the pop-up in the best matching
 * language. A country that cannot be learnt comes back as an empty code, which counts as one where
 * asking is required.
 */
#include "game/monetization/consent/UserConsent.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Http.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace game {

namespace {

constexpr const char* kConsentKey = "cons";
constexpr auto kLookupTimeout = std::chrono::milliseconds(1000);

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Hebrew goes by two codes: the systems' "he" and the older "iw" the texts are filed under.
std::string_view LanguagePart(std::string_view code) {
    // Without a hyphen the whole code is the language; "zh-hant" gives "zh". Callers pass lower
    // case, which the comparison with "he" relies on.
    std::string_view language = code.substr(0, code.find('-'));
    return language == "he" ? std::string_view("iw") : language;
}

// Only https leaves the device; http is for a service on this machine.
bool AllowedLookupUrl(const std::string& url) {
    // The colon or slash after the host is part of the match, so a longer host name that merely
    // begins with localhost is refused. The comparison is case-sensitive.
    if (url.starts_with("https://")) return true;
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://127.0.0.1/") ||
           url.starts_with("http://localhost:") || url.starts_with("http://localhost/");
}

}  // namespace

bool UserConsentSettings::IsRequiredToShowForCountryCode(const std::string& code) const {
    if (code.empty()) return true;
    // The match is exact, so the list must use the same letter case as the look-up's reply.
    return std::find(countryCodesForShowing.begin(), countryCodesForShowing.end(), code) != countryCodesForShowing.end();
}

const UserConsentLanguage* UserConsentLocalization::Choose(std::string_view locale) {
    // Three parts or more keep the first two: zh-Hant-TW is zh-hant.
    std::string code(locale);
    if (auto first = code.find('-'); first != std::string::npos)
        if (auto second = code.find('-', first + 1); second != std::string::npos) code.resize(second);
    code = Lower(code);
    // An exact match anywhere in the list wins over a match by language alone. With texts for "en"
    // and "iw", "en-GB" finds "en" and "he-IL" finds "iw" on the second pass; among several
    // candidates the first listed is taken.
    auto find = [this](const std::string& wanted) -> int {
        for (size_t i = 0; i < localizations.size(); ++i)
            if (Lower(localizations[i].languageIso) == wanted) return static_cast<int>(i);
        for (size_t i = 0; i < localizations.size(); ++i)
            if (LanguagePart(Lower(localizations[i].languageIso)) == LanguagePart(wanted)) return static_cast<int>(i);
        return -1;
    };
    int index = find(code);
    if (index < 0) {
        engine::Log::Error("Consent: no texts for the language \"{}\"; the pop-up speaks English", engine::Excerpt(code));
        code = English;
        index = find(Lower(code));
    }
    currentLanguage = code;
    currentLanguageIndex = index;
    // Null when even English is absent. Otherwise the pointer refers into the list and holds only
    // while the list is not changed.
    return index < 0 ? nullptr : &localizations[static_cast<size_t>(index)];
}

std::string ParseCountryCode(std::string_view body) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends as an empty code.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return {};
    auto it = json.find("country_code");
    if (it == json.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::string HttpCountryLookup::Country() {
    if (url_.empty()) return {};
    if (!AllowedLookupUrl(url_)) {
        engine::Log::Error("Consent: the country look-up address is not https; no country is asked for");
        return {};
    }
    // The caller waits here for the reply, with a timeout of one second.
    engine::HttpReply reply = engine::HttpGet(url_, kLookupTimeout);
    if (!reply.ok) {
        engine::Log::Warning("Consent: the country look-up failed ({}); consent is asked for", reply.error);
        return {};
    }
    std::string country = ParseCountryCode(reply.body);
    if (country.empty()) engine::Log::Warning("Consent: the country look-up's reply names no country; consent is asked for");
    return country;
}

namespace ConsentStore {

bool HasConsent() {
    auto stored = engine::Prefs::Get(kConsentKey);
    if (!stored) return false;
    try {
        // Leading digits are enough: "1" and "1x" count as consent, "0" does not. Text without a
        // number, or one too large for an int, throws and is handled below.
        return std::stoi(*stored) > 0;
    } catch (const std::exception&) {
        engine::Log::Error("Consent: the stored answer \"{}\" is not a number; consent is asked for again",
                           engine::Excerpt(*stored));
        return false;
    }
}

void StoreConsent() {
    engine::Prefs::SetString(kConsentKey, "1");
    // Flushed at once, so the answer does not wait for a later write.
    engine::Prefs::Flush();
}

}  // namespace ConsentStore

UserConsentManager::UserConsentManager(UserConsentSettings settings, UserConsentLocalization localization,
                                       ICountryLookup& lookup, IConsentPopUp& popUp, std::string locale)
    : settings_(std::move(settings)),
      localization_(std::move(localization)),
      lookup_(lookup),
      popUp_(popUp),
      locale_(std::move(locale)) {}

void UserConsentManager::HandleConsent(std::function<void()> onConfirmed) {
    hasUserConsent_ = ConsentStore::HasConsent();
    // With ignoreCountry set, no look-up is made at all. Otherwise it runs even when consent is
    // already stored.
    const bool required = settings_.ignoreCountry || settings_.IsRequiredToShowForCountryCode(lookup_.Country());
    if (required && hasUserConsent_) {
        if (onConfirmed) onConfirmed();
        return;
    }
    if (required) {
        const UserConsentLanguage* texts = localization_.Choose(locale_);
        static const UserConsentLanguage none;
        // The callback captures this manager, so the manager must outlive the pop-up. It holds its
        // own copy of onConfirmed because the original is still needed if the pop-up cannot be
        // shown.
        auto accepted = [this, onConfirmed] {
            ConsentStore::StoreConsent();
            hasUserConsent_ = true;
            if (onConfirmed) onConfirmed();
        };
        if (popUp_.Show(texts ? *texts : none, settings_, accepted)) return;
        // Without a pop-up the player cannot be asked: the game goes on without consent, never with it.
        engine::Log::Error("Consent: the consent pop-up could not be shown; the game goes on without consent");
        if (onConfirmed) onConfirmed();
        return;
    }
    // Asking is not required here. Without this setting the stored answer stays as it was, and the
    // flow is confirmed either way.
    if (settings_.setConsentEvenIfNotShown) {
        ConsentStore::StoreConsent();
        hasUserConsent_ = true;
    }
    if (onConfirmed) onConfirmed();
}

}  // namespace game
