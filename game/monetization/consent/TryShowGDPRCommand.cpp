#include "game/monetization/consent/TryShowGDPRCommand.h"

namespace game {

void TryShowGDPRCommand::Execute() {
    Lock();
    consentManager_->HandleConsent([this] { Confirmed(); });
}

void TryShowGDPRCommand::Confirmed() {
    // A flow that reports twice must not fire twice.
    if (confirmed_) return;
    confirmed_ = true;
    if (signalBus_ && signalBus_->IsDeclared<ConsentFlowCompleted>()) signalBus_->FireThroughInterfaces<ConsentFlowCompleted>();
    Unlock();
}

}  // namespace game
