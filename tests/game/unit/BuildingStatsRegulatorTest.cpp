/*
 * Checks how a timed boost and permanent stat changes share the same three building timings. One
 * regulator beside the fixture's builder is taken through a plain write, two boosts, an overwrite
 * from outside and the end of the boost, and the timings are read back together after each stage.
 */
#include "BuildingFixture.h"

#include "game/abilities/building/UnitBuildingStatsRegulator.h"

#include <vector>

namespace unittest {
namespace {

// A timed boost locks the building timings against the permanent booster until it ends; its values
// can be put back after something wrote over them, and its end restores the unit's own.
TEST_F(BuildingFixture, ATimedBoostLocksTheBuildingTimingsUntilItEnds) {
    Builder b = MakeBuilder("player");
    auto* regulator = b.building->gameObject().AddComponent<game::UnitBuildingStatsRegulator>();
    ASSERT_EQ(regulator->unitBuilding.Get(), b.building) << "found next to the building";
    auto current = [&] {
        return std::vector<float>{regulator->CurrentDelayAfterAnimation(), regulator->CurrentCooldown(),
                                  regulator->CurrentCooldownInMotion()};
    };

    regulator->SetStats(0.09f, 0.18f, 0.36f);
    // Exact float comparison works here because the values are stored as given and not computed.
    EXPECT_EQ(current(), (std::vector<float>{0.09f, 0.18f, 0.36f})) << "no boost: written";

    regulator->ActivateBoost(0.05f, 0.1f, 0.2f);
    regulator->ActivateBoost(0.01f, 0.02f, 0.04f);
    EXPECT_EQ(current(), (std::vector<float>{0.05f, 0.1f, 0.2f})) << "a second boost is only remembered";
    regulator->SetStats(0.09f, 0.18f, 0.36f);
    EXPECT_EQ(current(), (std::vector<float>{0.05f, 0.1f, 0.2f})) << "locked while boosted";
    b.building->cooldown = 1;
    // All three timings are rewritten, not just the cooldown changed by hand: the delay also
    // moves, from the first boost's 0.05 to the second's 0.01.
    regulator->ReturnBoostedValues();
    EXPECT_EQ(current(), (std::vector<float>{0.01f, 0.02f, 0.04f})) << "the latest boost's values come back";
    regulator->SetStats(0.3f, 0.3f, 0.3f, true);
    EXPECT_EQ(current(), (std::vector<float>{0.3f, 0.3f, 0.3f})) << "told to ignore the boost";

    // Goes back to the initial values from MakeBuilder, 0.1, 0.2 and 0.4, and not to the 0.09,
    // 0.18 and 0.36 written before the boost.
    regulator->DeactivateBoost();
    EXPECT_FALSE(regulator->Boosted);
    EXPECT_EQ(current(), (std::vector<float>{kDelay, kCooldown, kCooldownInMotion})) << "the unit's own again";
    regulator->ReturnBoostedValues();
    EXPECT_EQ(current(), (std::vector<float>{kDelay, kCooldown, kCooldownInMotion})) << "nothing to return";
}

}  // namespace
}  // namespace unittest
