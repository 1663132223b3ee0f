#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random source: one seeded generator, so a run with the same seed repeats.
class Random {
public:
    static void Seed(uint64_t seed);
    // A uniform integer in [minInclusive, maxInclusive].
    static int Range(int minInclusive, int maxInclusive);
    // A uniform float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    // The percent-chance rule: a uniform integer in 0..99 is below the chance.
    static bool Chance(int percent);
    static std::mt19937_64& Generator();
};

}  // namespace engine
