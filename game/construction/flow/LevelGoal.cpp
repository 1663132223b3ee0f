/*
 * Keeps the residents text in step with the keys wallet and, once the target is met, fires the
 * goal signal and hides the text's parent. Without a wallet it does nothing.
 */
#include "game/construction/flow/LevelGoal.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "game/foundation/tools/TextFormat.h"

namespace game {

static const engine::ComponentRegistration<LevelGoal> STOREYLINE_UNIQUE_NAME(registration)("LevelGoal");

void LevelGoal::Start() {
    if (!Wallet) return;
    balanceChanged_ = Wallet->BalanceChanged().Subscribe([this] { Evaluate(); });
    // The balance may already meet the target, with no change to announce it.
    Evaluate();
}

void LevelGoal::Evaluate() {
    const int balance = Wallet->Balance();
    if (auto* t = text.Get()) t->SetText(Format("Residents: {0}/{1}", balance, keysTarget));
    if (balance < keysTarget) return;
    if (signalBus_ && signalBus_->IsDeclared<LevelGoalReached>()) signalBus_->Fire<LevelGoalReached>();
    if (auto* parent = textParent.Get()) parent->SetActive(false);
}

}  // namespace game
