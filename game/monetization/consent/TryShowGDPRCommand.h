#pragma once

#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Command.h"
#include "game/monetization/consent/ConsentManager.h"

namespace game {

// The first start step: holds the chain until the consent flow is confirmed.
class TryShowGDPRCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TryShowGDPRCommand::consentManager_);
        r.Inject(&TryShowGDPRCommand::signalBus_);
    }

    void Execute() override;

private:
    void Confirmed();

    IConsentManager* consentManager_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    bool confirmed_ = false;
};

}  // namespace game
