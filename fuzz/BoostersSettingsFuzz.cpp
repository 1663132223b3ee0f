/*
 * Reads the same bytes first as the permanent boosters' settings and then as the player leveling
 * settings, each under its own override. Booster rows that load are rolled through the weight map
 * and the size of each roll is checked; the leveling settings are only asked for one goal.
 */
#include "fuzz/Targets.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"
#include "game/rewards/leveling/PlayerLevelingSettings.h"
#include "game/foundation/tools/WeightMap.h"

#include <algorithm>
#include <set>

namespace fuzz {

namespace {
// Rolls a row's offers the way the booster system does and checks what any roll must be.
void RollRow(const game::PermanentBooster& row) {
    game::WeightMap<game::PermanentBoosterValue> map(row.BoosterValues, {row.DropCount.x, row.DropCount.y});
    auto picks = map.GetItem();
    // The two counts may come in either order, and negative ones allow no offers: (5, 2) gives 5,
    // (-3, -1) gives 0.
    int most = std::max({0, row.DropCount.x, row.DropCount.y});
    Check(picks.size() <= row.BoosterValues.size(), "a roll offers each listed offer at most once");
    Check(static_cast<int>(picks.size()) <= most, "a roll offers at most the larger count");
}
}  // namespace

int BoostersSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    {
        ResourceOverride file("Settings/Game/PermanentBoostersSettings.json", data, size);
        auto settings =
            engine::Resources::Load<game::PermanentBoostersSettings>("Settings/Game/PermanentBoostersSettings");
        if (settings) {
            // Seeding from the input's size repeats the same random sequence whenever an input is
            // replayed.
            engine::Random::Seed(size);
            for (const auto& row : settings->BoosterLevels) RollRow(row);
            RollRow(settings->DefaultBoostersValue);
            // Includes zero and a negative level, so the lookup is also asked for levels a table
            // may not list.
            for (int level : {0, 1, 2, -1}) RollRow(settings->ValueFor(level));
            settings->ViewSettingFor(game::PermanentBoosterType::MoveSpeed);
        }
    }
    {
        ResourceOverride file("Settings/Game/PlayerLevelingSettings.json", data, size);
        auto leveling = engine::Resources::Load<game::PlayerLevelingSettings>("Settings/Game/PlayerLevelingSettings");
        if (leveling) leveling->GoalFor(1);
    }
    return 0;
}

}  // namespace fuzz
