/*
 * Feeds the input to the consent settings, the consent texts and the reader of a geolocation
 * reply, one entry point for each. Inputs that do not load end quietly; those that do must give
 * answers consistent with their own lists.
 */
#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "game/monetization/consent/GDPRWindow.h"
#include "game/monetization/consent/UserConsent.h"

#include <string>

namespace fuzz {

int ConsentSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("UserConsentSettings.json", data, size);
    auto loaded = engine::Resources::Load<game::UserConsentSettings>("UserConsentSettings");
    if (!loaded) return 0;
    Check(loaded->IsRequiredToShowForCountryCode(""), "without a country consent is always asked for");
    for (const auto& code : loaded->countryCodesForShowing)
        Check(loaded->IsRequiredToShowForCountryCode(code), "a listed country is asked");
    return 0;
}

int ConsentLocalizationLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("UserConsentLocalization.json", data, size);
    auto loaded = engine::Resources::Load<game::UserConsentLocalization>("UserConsentLocalization");
    if (!loaded) return 0;
    // Mixes plain locales, one with a script part, an empty one and malformed ones, so that
    // splitting at the dashes meets missing and surplus parts.
    for (const char* locale : {"en-US", "pt-BR", "zh-Hant-TW", "he-IL", "", "-", "--x", "x-y-z-w"}) {
        // Each locale starts from a fresh copy, so the language index left by one choice cannot
        // pass for the result of the next.
        game::UserConsentLocalization l = *loaded;
        const auto* chosen = l.Choose(locale);
        Check(chosen == nullptr || (l.currentLanguageIndex >= 0 &&
                                    static_cast<size_t>(l.currentLanguageIndex) < l.localizations.size()),
              "the chosen entry is one of the list");
        if (chosen) {
            game::LinkButtonText(chosen->GDPRTermsButton);
            game::LinkButtonText(chosen->GDPRPrivacyButton);
        }
    }
    return 0;
}

int GeolocationReply(const uint8_t* data, size_t size) {
    QuietLog();
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string country = game::ParseCountryCode(body);
    // This holds one way only: a body that has the field may still give no country.
    Check(country.empty() || body.find("country_code") != std::string::npos, "a country comes from its field");
    game::LinkButtonText(body);
    return 0;
}

}  // namespace fuzz
