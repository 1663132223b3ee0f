/*
 * Runs an interstitial as an awaitable step: the level area is asked first, then the advertiser,
 * and only then come the delay and the show.
 */
#include "game/ads/InterstitialAdCommands.h"

#include "engine/di/Container.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/ads/IAdvertiser.h"

namespace game {

InterstitialAdCommand::InterstitialAdCommand(engine::di::Container& container)
    : advertiser_(container.TryResolve<IAdvertiser>()),
      levels_(container.TryResolve<ILevelProvider>()),
      levelParent_(container.TryResolve<IProvider<LevelInstanceParent>>()) {}

bool InterstitialAdCommand::LevelAllowsAds() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(levelParent_);
    // With no current area there is nothing to object, so adverts are allowed.
    return !area || area->AllowsAds();
}

engine::Routine InterstitialAdCommand::Execute() {
    if (!advertiser_ || !LevelAllowsAds()) co_return;
    // Without a level provider the advertiser is asked with level 0.
    int level = levels_ ? levels_->CurrentLevelNumber() : 0;
    if (!advertiser_->HasInterstitialAndNotCapped(Placement(), level)) co_return;
    if (DelaySeconds() > 0) co_await engine::WaitForSecondsRealtime{DelaySeconds()};
    // The command finishes only when the advert has ended; its result is not used.
    co_await advertiser_->ShowInterstitialAd(Placement());
}

}  // namespace game
