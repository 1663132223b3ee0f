#pragma once

#include "game/economy/drops/EDropSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {
class Transform;
}

namespace game {

// Who may take a pick-up: some pick-ups refuse the bots.
enum class CollectorType : int32_t {
    Bot = 0,
    Player = 1,
};
inline constexpr std::array<std::pair<std::string_view, CollectorType>, 2> kCollectorTypeNames{{
    {"Bot", CollectorType::Bot},
    {"Player", CollectorType::Player},
}};
constexpr std::span<const std::pair<std::string_view, CollectorType>> EnumEntries(CollectorType) {
    return kCollectorTypeNames;
}

// What a pick-up needs of the unit collecting it: where it flies, and whether the player took it (the
// player's money and keys fly on to the counters of the heads-up display; a bot's only jump into it).
class ICollector {
public:
    virtual ~ICollector() = default;
    virtual engine::Transform& CollectorTransform() const = 0;
    virtual bool IsPlayerCollecting() const = 0;
};

// A pooled world object carrying a count of money, keys, a money case or a building booster.
class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual engine::Transform& Transform() const = 0;
    virtual int32_t Count() const = 0;
    virtual EDropSource DropSource() const = 0;
    // Animated: onComplete runs when the pick-up has arrived, which is when its bag credits it.
    virtual void Collect(ICollector& collector, std::function<void()> onComplete) = 0;
    // At once and without a reward: the pick-up reports itself collected and goes home to its pool.
    virtual void Collect() = 0;
    virtual bool CanBeCollectedBy(CollectorType type) const = 0;
};

}  // namespace game
