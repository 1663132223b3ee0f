#pragma once

#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/boosters/PermanentBoostersAccessibilityChecker.h"

#include <memory>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class IAdvertiser;
class ICoroutineProvider;
class ISaveScheduler;

// Rolls the boosters offered at a player level, rerolls them for a rewarded advert, and keeps the
// chosen ones in the save.
class PermanentBoostersSystem : public IPermanentBoostersSystem {
public:
    static constexpr const char* Placement = "PermanentBoosterReroll";

    struct Dependencies {
        const PermanentBoostersSettings& Settings;
        IAdvertiser& Advertiser;
        PermanentBoostersSaver& Saver;
        ISaveScheduler& SaveScheduler;
        IPermanentBoostersAccessibilityChecker& AccessibilityChecker;
        engine::di::SignalBus& SignalBus;
        ICoroutineProvider& CoroutineProvider;
    };
    explicit PermanentBoostersSystem(Dependencies dependencies) : d_(dependencies) {}
    explicit PermanentBoostersSystem(engine::di::Container& container);

    const PermanentBoostersMap& Boosters() const override { return d_.Saver.Save().Boosters; }
    PermanentBoosterDropped Roll(int level) override;
    void AddPermanentBooster(int level, const PermanentBoosterValue& value) override;
    engine::Future<std::optional<PermanentBoosterDropped>> WatchAdToRoll(int level) override;
    float GetBoostedValueFor(PermanentBoosterType type) const override;
    int GetLevelOf(PermanentBoosterType type) const override;
    engine::Event<>& BoostersChanged() override { return boostersChanged_; }
    int BoostersCountFor(int level) override;

private:
    Dependencies d_;
    engine::Event<> boostersChanged_;
    // Rerolls waiting on an advert check it before they roll: the system may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
