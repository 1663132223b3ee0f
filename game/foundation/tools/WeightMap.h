#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class IWeightable {
public:
    virtual ~IWeightable() = default;
    virtual int Weight() const = 0;
};

// Weighted picks without repetition. T is a weightable by value or behind a pointer; the map works on
// (and shortens) its own copy of the list.
template <class T>
class WeightMap {
public:
    WeightMap(std::vector<T> weightables, std::pair<int, int> dropCount)
        : weightables(std::move(weightables)), dropCount(dropCount) {}

    std::vector<T> weightables;
    std::pair<int, int> dropCount;  // minimum and maximum picks, both inclusive

    std::vector<T> GetItem() {
        int low = std::max(0, std::min(dropCount.first, dropCount.second));
        int high = std::max(0, std::max(dropCount.first, dropCount.second));
        int count = std::min(engine::Random::Range(low, high), static_cast<int>(weightables.size()));
        std::vector<T> picks;
        for (int i = 0; i < count && !weightables.empty(); ++i) {
            int total = 0;
            for (const auto& w : weightables) {
                // Weights come from content: a sum past the top stays at the top instead of wrapping.
                int weight = std::max(0, WeightOf(w));
                total = weight > INT_MAX - total ? INT_MAX : total + weight;
            }
            int roll = total > 0 ? engine::Random::Range(0, total - 1) + 1 : 0;
            size_t index = IndexForRoll(weightables, roll);
            picks.push_back(std::move(weightables[index]));
            weightables.erase(weightables.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return picks;
    }

    // The pick for a roll in 1..total weight: the first weightable that brings the roll to zero or
    // below; the first one when none does (all weights zero).
    static size_t IndexForRoll(const std::vector<T>& list, int roll) {
        for (size_t i = 0; i < list.size(); ++i) {
            roll -= std::max(0, WeightOf(list[i]));
            if (roll <= 0 && WeightOf(list[i]) > 0) return i;
        }
        return 0;
    }

    static int WeightOf(const T& item) {
        if constexpr (requires { item->Weight(); })
            return item ? item->Weight() : 0;
        else
            return item.Weight();
    }
};

}  // namespace game
