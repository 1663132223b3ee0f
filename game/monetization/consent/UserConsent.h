#pragma once

#include "engine/core/Reflection.h"
#include "game/monetization/consent/ConsentManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Who must be asked, where the country is looked up, and where the terms and the privacy policy are.
struct UserConsentSettings {
    std::string termsLink;
    std::string privacyLink;
    bool setConsentEvenIfNotShown = false;
    bool ignoreCountry = false;
    std::vector<std::string> countryCodesForShowing;
    // The geolocation service: an https address answering a JSON object with "country_code".
    std::string countryLookupUrl;

    // True for a missing or empty code, else whether the list holds it exactly.
    bool IsRequiredToShowForCountryCode(const std::string& code) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("termsLink", &UserConsentSettings::termsLink).Field("privacyLink", &UserConsentSettings::privacyLink);
        r.Field("setConsentEvenIfNotShown", &UserConsentSettings::setConsentEvenIfNotShown);
        r.Field("ignoreCountry", &UserConsentSettings::ignoreCountry);
        r.Field("countryCodesForShowing", &UserConsentSettings::countryCodesForShowing);
        r.Field("countryLookupUrl", &UserConsentSettings::countryLookupUrl);
    }
};

struct UserConsentLanguage {
    std::string languageIso;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRHeader;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

    template <class R>
    static void Reflect(R& r) {
        r.Field("languageIso", &UserConsentLanguage::languageIso);
        r.Field("GDPRDescription", &UserConsentLanguage::GDPRDescription);
        r.Field("GDPRAcceptButton", &UserConsentLanguage::GDPRAcceptButton);
        r.Field("GDPRHeader", &UserConsentLanguage::GDPRHeader);
        r.Field("GDPRTermsButton", &UserConsentLanguage::GDPRTermsButton);
        r.Field("GDPRPrivacyButton", &UserConsentLanguage::GDPRPrivacyButton);
    }
};

// The pop-up's texts in every language it speaks.
struct UserConsentLocalization {
    static constexpr const char* English = "en-US";
    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage;
    int currentLanguageIndex = -1;

    // Takes the entry for a locale ("pt-BR", "zh-Hant-TW", "de"): the same code, else the same language,
    // else English (logged). Null when not even English is there.
    const UserConsentLanguage* Choose(std::string_view locale);

    template <class R>
    static void Reflect(R& r) {
        r.Field("localizations", &UserConsentLocalization::localizations);
    }
};

// The country of a geolocation reply; "" for anything but a JSON object whose country_code is a text.
std::string ParseCountryCode(std::string_view body);

// Where the player is, as a two-letter code; "" when it cannot be told.
class ICountryLookup {
public:
    virtual ~ICountryLookup() = default;
    virtual std::string Country() = 0;
};

// One GET to the service, waited for at most a second. Only https addresses are asked (plain http only
// on the loopback address, where tests run their own service).
class HttpCountryLookup : public ICountryLookup {
public:
    explicit HttpCountryLookup(std::string url) : url_(std::move(url)) {}
    std::string Country() override;

private:
    std::string url_;
};

// Shows the consent pop-up in a language; onAccept runs once the player accepts.
class IConsentPopUp {
public:
    virtual ~IConsentPopUp() = default;
    // False when it could not be shown.
    virtual bool Show(const UserConsentLanguage& texts, const UserConsentSettings& settings,
                      std::function<void()> onAccept) = 0;
};

// The stored answer: 1 under "cons" once the player has consented.
namespace ConsentStore {
bool HasConsent();
void StoreConsent();
}  // namespace ConsentStore

// Decides whether the player must be asked, asks when needed and not yet answered, and stores the answer.
class UserConsentManager : public IConsentManager {
public:
    UserConsentManager(UserConsentSettings settings, UserConsentLocalization localization, ICountryLookup& lookup,
                       IConsentPopUp& popUp, std::string locale);
    void HandleConsent(std::function<void()> onConfirmed) override;
    bool HasUserConsent() const { return hasUserConsent_; }

private:
    UserConsentSettings settings_;
    UserConsentLocalization localization_;
    ICountryLookup& lookup_;
    IConsentPopUp& popUp_;
    std::string locale_;
    bool hasUserConsent_ = false;
};

}  // namespace game
