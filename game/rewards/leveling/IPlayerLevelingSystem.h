#pragma once

#include "engine/core/Event.h"

namespace game {

// Fired by every player action worth experience.
struct PlayerGainedExperience {
    int ExperiencePoints = 0;
};

// Fired once per level gained.
struct PlayerLevelUp {
    int OldLevel = 0;
    int NewLevel = 0;
};

class IPlayerLevelingSystem {
public:
    virtual ~IPlayerLevelingSystem() = default;
    virtual int Level() const = 0;
    virtual int ExperienceProgress() const = 0;
    virtual int ExperienceGoal() const = 0;
    // Progress before and after a gain that did not level up.
    virtual engine::Event<int, int>& ExperienceProgressUpdated() = 0;
    // The goal of the level just completed, and the progress carried into the new level.
    virtual engine::Event<int, int>& LevelUpdated() = 0;
};

}  // namespace game
