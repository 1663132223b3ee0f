/*
 * Rolls the permanent booster offers for a level, applies the chosen one and rerolls after a
 * rewarded advert. A level's settings row passes through the accessibility checker and then a
 * weighted draw. The choice goes into the saver's live record, which the getters read straight
 * back, so there is no second copy to keep in step.
 */
#include "game/economy/boosters/PermanentBoostersSystem.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/tools/WeightMap.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/IAdvertiser.h"

#include <climits>

namespace game {

PermanentBoostersSystem::PermanentBoostersSystem(engine::di::Container& c)
    : PermanentBoostersSystem(Dependencies{c.Resolve<PermanentBoostersSettings>(), c.Resolve<IAdvertiser>(),
                                           c.Resolve<PermanentBoostersSaver>(), c.Resolve<ISaveScheduler>(),
                                           c.Resolve<IPermanentBoostersAccessibilityChecker>(),
                                           c.Resolve<engine::di::SignalBus>(), c.Resolve<ICoroutineProvider>()}) {}

PermanentBoosterDropped PermanentBoostersSystem::Roll(int level) {
    const PermanentBooster& row = d_.Settings.ValueFor(level);
    // Filtering comes before the draw, so an offer whose site is not active takes no share of the
    // weights. DropCount gives the range for how many are drawn.
    WeightMap<PermanentBoosterValue> offers(d_.AccessibilityChecker.RemoveInaccessible(row.BoosterValues),
                                            {row.DropCount.x, row.DropCount.y});
    return PermanentBoosterDropped{level, offers.GetItem()};
}

void PermanentBoostersSystem::AddPermanentBooster(int, const PermanentBoosterValue& value) {
    auto& boosters = d_.Saver.Save().Boosters;
    if (auto* existing = boosters.Find(value.Type)) {
        // Coefficients add up rather than multiply: a kind at level 1 with 0 that is chosen with
        // 0.1 and then 0.25 ends at level 3 with 0.35.
        existing->Coefficient += value.Coefficient;
        // A level that has reached the top stays there rather than wrapping negative.
        if (existing->Level < INT_MAX) ++existing->Level;
    } else {
        boosters.Set(value.Type, PermanentBoosterLevel{1, value.Coefficient});
    }
    d_.SaveScheduler.ScheduleSave();
    std::string_view name = "?";
    for (const auto& [text, type] : kPermanentBoosterTypeNames)
        if (type == value.Type) name = text;
    engine::Log::Info("Permanent booster {} chosen: {:.2f} in all", name, GetBoostedValueFor(value.Type));
    // The record is already changed here, so listeners that read the totals back see the new
    // choice.
    boostersChanged_.Invoke();
    d_.SignalBus.Fire(PermanentBoosterSelected{value});
}

engine::Future<std::optional<PermanentBoosterDropped>> PermanentBoostersSystem::WatchAdToRoll(int level) {
    engine::Future<std::optional<PermanentBoosterDropped>> result;
    if (!d_.Advertiser.HasRewardedVideoAndNotCapped(Placement)) {
        // Settled before it is returned, so the caller gets its empty answer without waiting.
        result.Set(std::nullopt);
        return result;
    }
    // The lambda captures nothing on purpose: a coroutine reaches captures through the lambda
    // object, which is gone once this method returns. Parameters are copied into the coroutine's
    // own frame and last as long as it does.
    auto reroll = [](PermanentBoostersSystem* self, std::weak_ptr<bool> alive, int level,
                     engine::Future<AdWatchResult> advert,
                     engine::Future<std::optional<PermanentBoosterDropped>> result) -> engine::Routine {
        AdWatchResult watched = co_await advert;
        // The weak pointer expires with the system, so it is tested before self is touched. Both
        // branches set the result, so the waiter is answered even when the system has gone.
        if (!alive.expired() && ShouldReceivedReward(watched))
            result.Set(self->Roll(level));
        else
            result.Set(std::nullopt);
    };
    d_.CoroutineProvider.StartCoroutine(reroll(this, alive_, level, d_.Advertiser.ShowRewardedAd(Placement), result));
    return result;
}

float PermanentBoostersSystem::GetBoostedValueFor(PermanentBoosterType type) const {
    const auto* booster = Boosters().Find(type);
    return booster ? booster->Coefficient : 0;
}

int PermanentBoostersSystem::GetLevelOf(PermanentBoosterType type) const {
    const auto* booster = Boosters().Find(type);
    return booster ? booster->Level : 1;
}

// Counts the filtered offers without drawing, so a roll may show fewer than this.
int PermanentBoostersSystem::BoostersCountFor(int level) {
    return static_cast<int>(
        d_.AccessibilityChecker.RemoveInaccessible(d_.Settings.ValueFor(level).BoosterValues).size());
}

}  // namespace game
