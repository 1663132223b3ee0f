#include "game/monetization/ads/InterstitialAdCommands.h"

#include "engine/di/Container.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/monetization/ads/IAdvertiser.h"

namespace game {

InterstitialAdCommand::InterstitialAdCommand(engine::di::Container& container)
    : advertiser_(container.TryResolve<IAdvertiser>()), levels_(container.TryResolve<ILevelProvider>()) {}

engine::Routine InterstitialAdCommand::Execute() {
    // Buildings that hold adverts back until one of them is complete do not exist yet, so every level
    // allows them.
    if (!advertiser_) co_return;
    int level = levels_ ? levels_->CurrentLevelNumber() : 0;
    if (!advertiser_->HasInterstitialAndNotCapped(Placement(), level)) co_return;
    if (DelaySeconds() > 0) co_await engine::WaitForSecondsRealtime{DelaySeconds()};
    co_await advertiser_->ShowInterstitialAd(Placement());
}

}  // namespace game
