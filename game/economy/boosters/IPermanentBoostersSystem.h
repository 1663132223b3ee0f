#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/economy/boosters/PermanentBoostersSaver.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"

#include <optional>
#include <vector>

namespace game {

// The offers rolled for one player level, distinct and in the order drawn.
struct PermanentBoosterDropped {
    int Level = 0;
    std::vector<PermanentBoosterValue> DroppedBoosters;
};

// Fired with the booster the player chose.
struct PermanentBoosterSelected {
    PermanentBoosterValue BoosterValue;
};

class IPermanentBoostersSystem {
public:
    virtual ~IPermanentBoostersSystem() = default;
    virtual const PermanentBoostersMap& Boosters() const = 0;
    virtual PermanentBoosterDropped Roll(int level) = 0;
    // level is the player level the choice was offered at.
    virtual void AddPermanentBooster(int level, const PermanentBoosterValue& value) = 0;
    // A new roll after a rewarded advert; none when no advert was available or it granted no reward.
    virtual engine::Future<std::optional<PermanentBoosterDropped>> WatchAdToRoll(int level) = 0;
    // The kind's summed coefficient; 0 for a kind never chosen.
    virtual float GetBoostedValueFor(PermanentBoosterType type) const = 0;
    // 1 for a kind never chosen.
    virtual int GetLevelOf(PermanentBoosterType type) const = 0;
    virtual engine::Event<>& BoostersChanged() = 0;
    // How many offers of the level the current level area makes possible.
    virtual int BoostersCountFor(int level) = 0;
};

}  // namespace game
