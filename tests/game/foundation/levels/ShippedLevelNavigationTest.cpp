/*
 * Checks that a bot can walk each shipped level from the player's start to the completion zone.
 * Each level's JSON is read directly, and just the children marked for navigation are instantiated
 * under a bare area with a surface; the start and goal come from the JSON. After one world step a
 * path is requested and its end compared with the goal.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// An object without a position entry counts as standing at the origin.
Vector3 PositionOf(const Json& object) {
    auto it = object.find("position");
    return it == object.end() ? Vector3(0) : Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

bool Carries(const Json& object, const char* type) {
    auto it = object.find("components");
    if (it == object.end()) return false;
    for (auto& c : *it)
        if (c.value("type", "") == type) return true;
    return false;
}

// Every shipped level area has a surface, and its marked ground joins the player's start to the
// completion zone, so a bot put where the player stands can walk where the player walks.
TEST(ShippedLevelNavigationTest, EachLevelAreaCarriesAMeshFromThePlayersStartToItsCompletionZone) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    int levels = 0;
    for (const auto& path : Resources::List("Levels")) {
        // Skips the level designs, which lie under the same folder but are not areas.
        if (path.rfind("Levels/Configs/", 0) == 0) continue;
        SCOPED_TRACE(path);
        const Json& level = *Resources::LoadJson(path);
        EXPECT_TRUE(Carries(level, "NavMeshSurface"));

        World world;
        LogCapture log;
        auto* area = GameObject::Create("Area");
        area->AddComponent<NavMeshSurface>();
        Vector3 start{0}, goal{0};
        for (auto& child : level.at("children")) {
            // Both positions are taken before the modifier check, because these children need not
            // carry a modifier themselves.
            if (child.value("name", "") == "Player") start = PositionOf(child);
            if (child.value("name", "") == "LevelCompletingZone") goal = PositionOf(child);
            if (!Carries(child, "NavMeshModifier")) continue;
            InstantiateOptions options;
            options.parent = &area->transform();
            InstantiateJson(child, path, options);
        }
        world.Step(0.02f);
        NavMeshPathStatus status;
        auto corners = world.Service<NavMeshWorld>().CalculatePath(start, goal, &status);
        EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
        ASSERT_FALSE(corners.empty());
        // Height is left out, so a goal placed above or below the mesh still counts as reached.
        EXPECT_LT(glm::distance(Vector2(corners.back().x, corners.back().z), Vector2(goal.x, goal.z)), 0.1f);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        ++levels;
    }
    // Keeps the test from passing on an empty or shortened listing.
    EXPECT_GE(levels, 5);
}

}  // namespace
