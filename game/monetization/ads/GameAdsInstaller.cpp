/*
 * Ties adverts to game signals: a chosen permanent booster runs the level-up advert step, and a
 * watched advert resets the input devices.
 */
#include "game/monetization/ads/GameAdsInstaller.h"

#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/ads/AdsSignals.h"
#include "game/monetization/ads/InterstitialAdCommands.h"
#include "game/unit/input/InputCommands.h"

namespace game {

static const ModuleRegistration<GameAdsInstaller> registration(ModuleOrder::GameAds, "GameAdsInstaller");

void GameAdsInstaller::InstallBindings() {
    auto& c = container();
    // Waits for the choice and not for PlayerLevelUp, so the advert step does not start ahead of
    // the booster window.
    BindSignalToCommand<PermanentBoosterSelected>(c).To<ShowLevelUpAdCommand>();
    // An advert may have swallowed the end of a touch.
    BindSignalToCommand<InterstitialAdWatched>(c).To<ResetInputDevicesCommand>();
    BindSignalToCommand<RewardedAdWatched>(c).To<ResetInputDevicesCommand>();
}

}  // namespace game
