#pragma once

#include "game/economy/boosters/IPermanentBoostersSystem.h"

#include <map>

namespace unittest {

// The player's permanent boosters without the settings, save and advert behind them: each kind's
// coefficient is set by the test, and setting one tells the listeners as a choice would.
struct PermanentBoostersStandIn : game::IPermanentBoostersSystem {
    const game::PermanentBoostersMap& Boosters() const override { return map; }
    game::PermanentBoosterDropped Roll(int level) override { return {level, {}}; }
    void AddPermanentBooster(int, const game::PermanentBoosterValue& value) override {
        Set(value.Type, GetBoostedValueFor(value.Type) + value.Coefficient);
    }
    engine::Future<std::optional<game::PermanentBoosterDropped>> WatchAdToRoll(int) override {
        engine::Future<std::optional<game::PermanentBoosterDropped>> none;
        none.Set(std::nullopt);
        return none;
    }
    float GetBoostedValueFor(game::PermanentBoosterType type) const override {
        auto it = coefficients.find(type);
        return it == coefficients.end() ? 0.f : it->second;
    }
    int GetLevelOf(game::PermanentBoosterType) const override { return 1; }
    engine::Event<>& BoostersChanged() override { return changed; }
    int BoostersCountFor(int) override { return 0; }

    void Set(game::PermanentBoosterType type, float coefficient) {
        coefficients[type] = coefficient;
        changed.Invoke();
    }

    game::PermanentBoostersMap map;
    std::map<game::PermanentBoosterType, float> coefficients;
    engine::Event<> changed;
};

}  // namespace unittest
