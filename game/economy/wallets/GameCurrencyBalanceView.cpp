#include "game/economy/wallets/GameCurrencyBalanceView.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<MoneyCurrencyBalanceView> money("MoneyCurrencyBalanceView");
static const engine::ComponentRegistration<KeysCurrencyBalanceView> keys("KeysCurrencyBalanceView");

}  // namespace game
