/*
 * Checks which camera counts as the main one as cameras are created, tagged, disabled and
 * destroyed. An enabled camera on an active object tagged MainCamera wins; without one, the choice
 * falls back to the first usable camera, or to null when there is none.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The choice is kept between changes, so each change below must be seen at once.
TEST(MainCamera, IsChosenAgainWheneverCamerasOrTagsChange) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);

    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().SetActive(true);
    // Both cameras are usable and untagged again, so the earlier one wins.
    second->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), first);

    auto* tagged = GameObject::Create("tagged");
    // The tag is set before the camera exists, so adding the component has to refresh the choice
    // too.
    tagged->SetTag("MainCamera");
    auto* late = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), late);
    DestroyImmediate(tagged);
    EXPECT_EQ(Camera::main(), first);
    Destroy(&first->gameObject());
    // Unlike DestroyImmediate above, Destroy needs a step before the camera is gone.
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
