#include "game/economy/wallets/GameCurrencyBalanceView.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<MoneyCurrencyBalanceView> money("MoneyCurrencyBalanceView");
static const engine::ComponentRegistration<KeysCurrencyBalanceView> keys("KeysCurrencyBalanceView");

}  // namespace game

namespace game {

static const engine::ComponentRegistration<GemsBalanceView> gems("GemsBalanceView");
static const engine::ComponentRegistration<MoneyCurrencyBalanceViewHider> moneyHider("MoneyCurrencyBalanceViewHider");
static const engine::ComponentRegistration<KeysCurrencyBalanceViewHider> keysHider("KeysCurrencyBalanceViewHider");
static const engine::ComponentRegistration<GemsCurrencyBalanceViewHider> gemsHider("GemsCurrencyBalanceViewHider");

}  // namespace game
