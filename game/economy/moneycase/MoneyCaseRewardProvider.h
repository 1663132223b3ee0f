#pragma once

#include "engine/di/Lifecycle.h"
#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"
#include "game/economy/moneycase/IPassiveIncome.h"
#include "game/economy/moneycase/MoneyCaseRewardSettings.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/values/StoredValue.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class IAdvertiser;
class ICoroutineProvider;

class MoneyCaseRewardProvider : public IMoneyCaseRewardProvider, public engine::di::IInitializable {
public:
    static constexpr const char* Placement = "MoneyCase";

    struct Dependencies {
        IAdvertiser& Advertiser;
        const MoneyCaseRewardSettings& Settings;
        IInGameCurrencyWallet<MoneyCurrency>& Wallet;
        engine::di::SignalBus& SignalBus;
        ICoroutineProvider& CoroutineProvider;
        // The current level area's passive income, or null.
        std::function<IPassiveIncome*()> PassiveIncome;
    };
    explicit MoneyCaseRewardProvider(Dependencies dependencies) : d_(std::move(dependencies)) {}
    explicit MoneyCaseRewardProvider(engine::di::Container& container);

    void Initialize() override;

    // Money is 32-bit: a huge income times the factor offers the most a balance holds, not a wrap, and a
    // negative factor or income offers nothing.
    static int RewardFor(int income, int factor);

    engine::Future<bool> WatchAdToGetReward() override;
    bool Ready() const override;
    engine::Event<>& OnReady() override { return onReady_; }
    int CalculateReward() const override;
    void GetFreeReward() override { d_.Wallet.Put(d_.Settings.FreeReward); }
    int CalculateFreeReward() const override { return d_.Settings.FreeReward; }
    bool CaseCollectedOnce() const override { return collectedOnce_ && collectedOnce_->Value(); }
    void SetCaseCollectedOnce(bool value) override;
    void ResetCaseCollectedOnce() override { SetCaseCollectedOnce(false); }

private:
    // Follows the passive income of the level area that is about to start.
    void FollowCurrentLevel();

    Dependencies d_;
    engine::Event<> onReady_;
    std::optional<StoredValue<bool>> collectedOnce_;
    engine::Connection levelReady_, incomeTimer_;
    // An advert still playing checks this before it pays: the provider may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
