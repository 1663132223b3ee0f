/*
 * Plays a link crossing by hand and checks which of the mover's events sets the Jump trigger on
 * the animator of a child model. The test invokes the events itself, so it needs no nav mesh.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "game/abilities/elevating/NavMeshLinkAnimation.h"

#include <gtest/gtest.h>

namespace {

// The builder's controller has the jump: each crossing that begins plays it.
TEST(NavMeshLinkAnimationTest, StartingAcrossALinkSetsTheJumpTrigger) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    auto* character = engine::GameObject::Create("character");
    auto* mover = character->AddComponent<engine::NavMeshLinkMover>();
    auto* model = engine::GameObject::Create("model", &character->transform());
    model->SetActive(false);  // the animator reads its controller as it wakes
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = "Animations/Builder/Builder";
    model->SetActive(true);
    character->AddComponent<game::NavMeshLinkAnimation>();
    // After this step the component has to be listening to the mover.
    world.Step(0.02f);

    EXPECT_FALSE(animator->GetTrigger("Jump"));
    // Finished goes first, while the trigger is unset; after a start the check could not tell the
    // two events apart.
    mover->LinkingFinished.Invoke();
    EXPECT_FALSE(animator->GetTrigger("Jump"));
    mover->LinkingStarted.Invoke();
    EXPECT_TRUE(animator->GetTrigger("Jump"));
}

}  // namespace
