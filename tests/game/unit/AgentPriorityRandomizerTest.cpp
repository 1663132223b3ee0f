/*
 * Checks that the avoidance priorities drawn for agents stay from zero up to just below the
 * maximum, and are zero when that range is empty.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/unit/movement/AgentPriorityRandomizer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace engine;

int PriorityWith(int maxPriority) {
    auto* go = GameObject::Create("bot");
    // Kept inactive while it is put together, so that maxPriority is already set when activation
    // wakes the components.
    go->SetActive(false);
    auto* agent = go->AddComponent<NavMeshAgent>();
    go->AddComponent<game::AgentPriorityRandomizer>()->maxPriority = maxPriority;
    go->SetActive(true);
    return agent->avoidancePriority;
}

TEST(AgentPriorityRandomizerTest, DrawsBelowTheMaximumAndGivesZeroForAnEmptyRange) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    World world;
    Random::Seed(7);
    for (int max : {-3, 0, 1}) EXPECT_EQ(PriorityWith(max), 0) << max;
    std::set<int> seen;
    // With four possible values, 200 draws practically never miss one, and the fixed seed keeps
    // the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(PriorityWith(4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
