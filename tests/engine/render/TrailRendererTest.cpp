/*
 * Moves an object through fixed frames of 0.02 s and checks which points its trail holds. Points
 * are gained by travelling and lost by age, so each test sets distance and time to bring out one
 * of the two.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(TrailRendererTest, RecordsPointsApartAndDropsThemWhenTheyAreOlderThanItsTime) {
    World world;
    auto* go = GameObject::Create("Ring");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.5f;

    for (int i = 0; i < 4; ++i) {
        go->transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        world.Step(0.02f);
    }
    // 0, 0.2, 0.4, 0.6: only 0 and 0.6 are half a metre apart.
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_NEAR(trail->points().back().position.x, 0.6f, 1e-4f);

    for (int i = 0; i < 6; ++i) world.Step(0.02f);  // standing still for 0.12 s
    // The path behind has aged out; only the head where it stands is left.
    ASSERT_EQ(trail->positionCount(), 1);
    // The remaining point carries the current time: the head is renewed while the object stands.
    EXPECT_NEAR(world.time() - trail->points().front().time, 0, 1e-4f);

    // With emitting off the head is no longer renewed and the jump to x = 5 adds nothing, so 0.12
    // s empties the trail.
    trail->emitting = false;
    go->transform().SetPosition({5, 0, 0});
    for (int i = 0; i < 6; ++i) world.Step(0.02f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(TrailRendererTest, SwitchedOnAgainItStartsWithoutTheOldPoints) {
    World world;
    auto* go = GameObject::Create("Ring");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Long enough that no point ages out here; the count can drop only through switching off and
    // on.
    trail->time = 10;
    world.Step(0.02f);
    go->transform().SetPosition({3, 0, 0});
    world.Step(0.02f);
    ASSERT_EQ(trail->positionCount(), 2);

    go->SetActive(false);
    go->transform().SetPosition({-20, 0, 0});
    go->SetActive(true);
    world.Step(0.02f);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->points().front().position.x, -20, 1e-4f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
