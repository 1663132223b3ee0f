/*
 * Copies the stored consent into the advert network's privacy flags, writing the consent flag only
 * when it differs, and does nothing when no privacy service was injected.
 */
#include "game/monetization/consent/SetAdNetworkConsentCommand.h"

#include "engine/core/Log.h"
#include "game/monetization/consent/UserConsent.h"

namespace game {

void SetAdNetworkConsentCommand::Execute() {
    if (!Privacy) return;
    const bool consent = ConsentStore::HasConsent();
    if (Privacy->HasUserConsent() != consent) {
        Privacy->SetHasUserConsent(consent);
        engine::Log::Info("Consent: the advert network is told the player consented: {}", consent ? "Yes" : "No");
    }
    // A restriction already set is left alone; otherwise false is written explicitly.
    if (!Privacy->IsAgeRestrictedUser()) {
        Privacy->SetIsAgeRestrictedUser(false);
        engine::Log::Info("Consent: the advert network is told the player is age-restricted: No");
    }
}

}  // namespace game
