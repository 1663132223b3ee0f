/*
 * Pays out money cases and tells listeners when the current level's passive income pays.
 * Initialize hooks the level-start signal; each start moves the timer subscription to that level's
 * income, and its ticks raise onReady_. The income is looked up again on each use, so no pointer
 * to it is kept from one level to the next.
 */
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/IAdvertiser.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Null when there is no level instance, no level area, or the area's object does not implement
// IPassiveIncome.
IPassiveIncome* PassiveIncomeOf(IProvider<LevelInstanceParent>& host) {
    auto* parent = host.Instance();
    auto* area = parent ? parent->Level<LevelAreaBase>() : nullptr;
    return area ? dynamic_cast<IPassiveIncome*>(area->PassiveIncome.Get()) : nullptr;
}

}  // namespace

MoneyCaseRewardProvider::MoneyCaseRewardProvider(engine::di::Container& c)
    : MoneyCaseRewardProvider(Dependencies{c.Resolve<IAdvertiser>(), c.Resolve<MoneyCaseRewardSettings>(),
                                           c.Resolve<IInGameCurrencyWallet<MoneyCurrency>>(),
                                           c.Resolve<engine::di::SignalBus>(), c.Resolve<ICoroutineProvider>(), [&c] {
                                               // Resolved at each call, not at construction, so the
                                               // answer follows the level that is current then.
                                               return PassiveIncomeOf(c.Resolve<IProvider<LevelInstanceParent>>());
                                           }}) {}

void MoneyCaseRewardProvider::Initialize() {
    levelReady_ = d_.SignalBus.Subscribe<LevelReadyToStart>([this] { FollowCurrentLevel(); });
    collectedOnce_.emplace("CaseCollectedOnce", false);
}

void MoneyCaseRewardProvider::FollowCurrentLevel() {
    // Dropped before the null check, so a level without passive income does not keep the previous
    // level's subscription.
    incomeTimer_.Disconnect();
    auto* income = d_.PassiveIncome ? d_.PassiveIncome() : nullptr;
    if (!income) return;
    incomeTimer_ = income->TimerUpdated().Subscribe([this](float) {
        // Raised on each tick while the income is positive, so listeners must cope with repeats.
        if (Ready()) onReady_.Invoke();
    });
}

bool MoneyCaseRewardProvider::Ready() const {
    auto* income = d_.PassiveIncome ? d_.PassiveIncome() : nullptr;
    return income && income->CalculateIncome() > 0;
}

int MoneyCaseRewardProvider::CalculateReward() const {
    auto* income = d_.PassiveIncome ? d_.PassiveIncome() : nullptr;
    return income ? RewardFor(income->CalculateIncome(), d_.Settings.RewardFactor) : 0;
}

int MoneyCaseRewardProvider::RewardFor(int income, int factor) {
    // Widened before multiplying: 1,000,000,000 times 3 gives 3,000,000,000, which the clamp cuts
    // to 2,147,483,647.
    long long reward = static_cast<long long>(income) * factor;
    return static_cast<int>(std::clamp<long long>(reward, 0, INT_MAX));
}

void MoneyCaseRewardProvider::SetCaseCollectedOnce(bool value) {
    // Lets the flag be set before Initialize has run.
    if (!collectedOnce_) collectedOnce_.emplace("CaseCollectedOnce", false);
    collectedOnce_->SetValue(value);
}

engine::Future<bool> MoneyCaseRewardProvider::WatchAdToGetReward() {
    engine::Future<bool> result;
    if (!d_.Advertiser.HasRewardedVideoAndNotCapped(Placement)) {
        result.Set(false);
        return result;
    }
    // Everything comes in as parameters, which are copied into the coroutine frame; captures would
    // die with this lambda when the method returns.
    auto watch = [](MoneyCaseRewardProvider* self, std::weak_ptr<bool> alive, engine::Future<AdWatchResult> advert,
                    engine::Future<bool> result) -> engine::Routine {
        AdWatchResult watched = co_await advert;
        // The alive check must come before self is used below.
        if (alive.expired() || !ShouldReceivedReward(watched)) {
            result.Set(false);
            co_return;
        }
        // Worth what the income pays now, after the advert, not when it was offered.
        self->d_.Wallet.Put(self->CalculateReward());
        result.Set(true);
    };
    d_.CoroutineProvider.StartCoroutine(watch(this, alive_, d_.Advertiser.ShowRewardedAd(Placement), result));
    return result;
}

}  // namespace game
