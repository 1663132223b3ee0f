/*
 * Applies experience gains to the saver's record. A gain short of the goal moves the progress and
 * raises the progress event; any other goes through RaiseLevel, then raises LevelUpdated and fires
 * PlayerLevelUp. The record is changed in place before listeners are told, so they read the new
 * state.
 */
#include "game/rewards/leveling/PlayerLevelingSystem.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

#include <climits>

namespace game {

namespace {
// Clamps to the int range, so that huge gains or goals stop at the limit instead of wrapping
// round.
int Saturated(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
}  // namespace

PlayerLevelingSystem::PlayerLevelingSystem(engine::di::Container& c)
    : PlayerLevelingSystem(c.Resolve<engine::di::SignalBus>(), c.Resolve<PlayerLevelingSettings>(),
                           c.Resolve<PlayerLevelingSaver>()) {}

void PlayerLevelingSystem::Initialize() {
    gained_ = bus_.Subscribe<PlayerGainedExperience>(
        [this](const PlayerGainedExperience& gain) { AddExperience(gain.ExperiencePoints); });
}

void PlayerLevelingSystem::AddExperience(int points) {
    auto& save = saver_.Save();
    // With 80 of 100 reached, 20 remain: a gain of 19 stays in the level and a gain of 20 raises
    // it.
    long long remaining = static_cast<long long>(save.ExperienceGoal) - save.ExperienceProgress;
    if (points < remaining) {
        int before = save.ExperienceProgress;
        save.ExperienceProgress = Saturated(static_cast<long long>(before) + points);
        progressUpdated_.Invoke(before, save.ExperienceProgress);
        return;
    }
    // A gain that reaches the goal, or any gain once progress already stands at or past it, levels up:
    // the level never freezes. The whole leftover carries over, and one gain gives one level at most.
    int leftover = Saturated(static_cast<long long>(save.ExperienceProgress) + points - save.ExperienceGoal);
    // Kept before RaiseLevel replaces the goal. A gain of 150 at 80 of 100 completes goal 100 and
    // leaves 130; even if the next goal is 120, the second level-up waits for another gain.
    int completedGoal = save.ExperienceGoal;
    RaiseLevel();
    // Must follow RaiseLevel, which sets the progress to 0.
    save.ExperienceProgress = leftover;
    engine::Log::Info("Player level {}: {} of {} experience toward the next", save.Level, leftover,
                      save.ExperienceGoal);
    levelUpdated_.Invoke(completedGoal, leftover);
    bus_.Fire(PlayerLevelUp{save.Level - 1, save.Level});
}

void PlayerLevelingSystem::RaiseLevel() {
    auto& save = saver_.Save();
    if (save.Level < INT_MAX) ++save.Level;
    // Looked up with the level already raised. Without a row the goal grows from the previous one:
    // 100 with a step of 50 becomes 150.
    if (const leveling::LevelGoal* row = settings_.GoalFor(save.Level))
        save.ExperienceGoal = row->ExperienceGoal;
    else
        save.ExperienceGoal = Saturated(static_cast<long long>(save.ExperienceGoal) + settings_.LevelIncrementStep);
    save.ExperienceProgress = 0;
}

}  // namespace game
