#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// A builder who keeps walking towards any edge of a shipped level stops at it, on the ground, instead of
// walking off and falling for good: nothing brings a fallen builder back.
TEST(ShippedLevelBoundsTest, ABuilderWalkingToAnyEdgeStaysOnTheGround) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    // The builder's own capsule, as the player template shapes it.
    Json body = {{"name", "Builder"}, {"components", Json::array()}};
    for (auto& c : Resources::LoadJson("Templates/Player")->at("components"))
        if (c.value("type", "") == "CharacterController") body["components"].push_back(c);
    ASSERT_EQ(body["components"].size(), 1u);
    int levels = 0;
    for (const auto& path : Resources::List("Levels")) {
        if (path.rfind("Levels/Configs/", 0) == 0) continue;
        SCOPED_TRACE(path);
        const Json& level = *Resources::LoadJson(path);
        World world;
        auto* area = GameObject::Create("Area");
        GameObject* ground = nullptr;
        for (auto& child : level.at("children")) {
            const std::string name = child.value("name", "");
            if (name != "Ground" && name != "Bounds") continue;
            InstantiateOptions options;
            options.parent = &area->transform();
            GameObject* made = InstantiateJson(child, path, options);
            if (name == "Ground") ground = made;
        }
        ASSERT_NE(ground, nullptr);
        auto* box = ground->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        Vector3 min, max;
        world.Step(world.fixedDeltaTime());
        box->GetBounds(min, max);

        const float dt = world.fixedDeltaTime();
        for (Vector3 way : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{0.7f, 0, 0.7f}}) {
            SCOPED_TRACE(::testing::Message() << "towards (" << way.x << ", " << way.z << ")");
            GameObject* builder = InstantiateJson(body, "Templates/Player");
            ASSERT_NE(builder, nullptr);
            builder->transform().SetPosition({0, 0.02f, 0});
            // Twice the builder's fully boosted speed, for as long as it takes to cross the largest level.
            builder->AddComponent<physics_test::Walker>()->perStep = way * (20.0f * dt) + Vector3{0, -9.81f * dt, 0};
            for (int i = 0; i < static_cast<int>(5.0f / dt); ++i) world.Step(dt);
            const Vector3 at = builder->transform().position();
            EXPECT_GT(at.y, -0.1f) << "fell at (" << at.x << ", " << at.z << ")";
            EXPECT_LE(std::abs(at.x), max.x + 0.5f);
            EXPECT_LE(std::abs(at.z), max.z + 0.5f);
            Destroy(builder);
            world.Step(dt);
        }
        ++levels;
    }
    EXPECT_GE(levels, 6);
}

}  // namespace
