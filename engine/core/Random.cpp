#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(12345);
    return generator;
}
void Random::Seed(uint64_t seed) { Generator().seed(seed); }
int Random::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Generator());
}
float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}
float Random::Value() { return Range(0.0f, 1.0f); }
bool Random::Chance(int percent) { return Range(0, 99) < percent; }

}  // namespace engine
