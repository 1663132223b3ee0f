/*
 * Registers the concrete balance views and hiders as components, each under its class name as a
 * string. The class templates have no registration of their own, so a view or hider for another
 * currency needs both a concrete class and a line here.
 */
#include "game/economy/wallets/GameCurrencyBalanceView.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<MoneyCurrencyBalanceView> STOREYLINE_UNIQUE_NAME(money)("MoneyCurrencyBalanceView");
static const engine::ComponentRegistration<KeysCurrencyBalanceView> STOREYLINE_UNIQUE_NAME(keys)("KeysCurrencyBalanceView");

}  // namespace game

namespace game {

static const engine::ComponentRegistration<GemsBalanceView> STOREYLINE_UNIQUE_NAME(gems)("GemsBalanceView");
static const engine::ComponentRegistration<MoneyCurrencyBalanceViewHider> STOREYLINE_UNIQUE_NAME(moneyHider)("MoneyCurrencyBalanceViewHider");
static const engine::ComponentRegistration<KeysCurrencyBalanceViewHider> STOREYLINE_UNIQUE_NAME(keysHider)("KeysCurrencyBalanceViewHider");
static const engine::ComponentRegistration<GemsCurrencyBalanceViewHider> STOREYLINE_UNIQUE_NAME(gemsHider)("GemsCurrencyBalanceViewHider");

}  // namespace game
