/*
 * Switches the dropper on at start if the reward is ready, otherwise at a later ready event.
 */
#include "game/economy/moneycase/MoneyCaseView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<MoneyCaseView> STOREYLINE_UNIQUE_NAME(registration)("MoneyCaseView");

void MoneyCaseView::Start() {
    if (!RewardProvider) return;
    if (RewardProvider->Ready()) Activate();
    ready_ = RewardProvider->OnReady().Subscribe([this] { Activate(); });
}

void MoneyCaseView::Activate() {
    auto* d = dropper.Get();
    // The ready event can repeat, so an active dropper is left alone.
    if (d && !d->activeSelf()) d->SetActive(true);
}

}  // namespace game
