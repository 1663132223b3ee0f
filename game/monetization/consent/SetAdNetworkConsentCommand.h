#pragma once

#include "game/ads/AdNetworkPrivacy.h"
#include "game/foundation/commands/Command.h"

namespace game {

// After the consent step: the advert network learns the stored answer, and that the player is not
// age-restricted unless it was told otherwise.
class SetAdNetworkConsentCommand : public LockableCommand {
public:
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SetAdNetworkConsentCommand::Privacy);
    }

    IAdNetworkPrivacy* Privacy = nullptr;
};

}  // namespace game
