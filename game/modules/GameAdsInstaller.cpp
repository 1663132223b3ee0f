#include "game/modules/GameAdsInstaller.h"

#include "game/construction/building/BuildingSignals.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/flow/WaitCommands.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/InterstitialAdCommands.h"
#include "game/input/InputCommands.h"

namespace game {

static const ModuleRegistration<GameAdsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::GameAds, "GameAdsInstaller");

void GameAdsInstaller::InstallBindings() {
    auto& c = container();
    // The moments that come out of play wait a frame, so whatever the same signal sets off on screen
    // has started before the advert asks to cover it.
    BindSignalToCommand<CollectedFromCollectablePalette>(c).To<WaitFrameCommand>().To<ShowCollectedPaletteMoneyAdCommand>();
    BindSignalToCommand<BuildingLevelCompleted>(c).To<WaitFrameCommand>().To<ShowFinishedFloorAdCommand>();
    BindSignalToCommand<BuyCompleted>(c).To<WaitFrameCommand>().To<ShowBuyZoneAdCommand>();
    BindSignalToCommand<PermanentBoosterSelected>(c).To<ShowLevelUpAdCommand>();
    // An advert may have swallowed the end of a touch.
    BindSignalToCommand<InterstitialAdWatched>(c).To<ResetInputDevicesCommand>();
    BindSignalToCommand<RewardedAdWatched>(c).To<ResetInputDevicesCommand>();
}

}  // namespace game
