/*
 * Checks how walking and carrying reach an Animator. The first group drives a unit built in code
 * and compares the damped "Movement" float with exact exponentials; the second instantiates the
 * shipped builder rig and measures limb angles; the last two tests run the shipped player
 * template, where movement, stack and dust must already be wired together. Tests set an input,
 * step the world, then read the result, so frame counts are durations: 50 frames are one second.
 */
#include "UnitFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "game/unit/movement/UnitMovementAnimation.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "engine/render/ParticleSystem.h"
#include "game/unit/movement/UnitMovementParticles.h"
#include "game/unit/movement/UnitTeleportation.h"

#include <cmath>

namespace unittest {
namespace {

// A walking unit whose animator has only the "Movement" float.
class UnitMovementAnimationTest : public UnitFixture {
protected:
    void SetUp() override {
        Ground();
        movement = MakeUnit();
        animator = unit->AddComponent<engine::Animator>();
        animator->SetController(engine::ParseAnimatorController(
            engine::Json::parse(R"({"parameters": [{"name": "Movement"}],
                                    "layers": [{"name": "Base", "states": [{"name": "Rest"}]}]})"),
            "walk"));
        walk = unit->AddComponent<game::UnitMovementAnimation>();
        // The damping time in seconds: a 0.02 s frame closes 1 - e^(-0.02 / 0.2), about 9.5 %, of
        // the gap to the target.
        walk->demp = 0.2f;
    }
    float Movement() const { return animator->GetFloat("Movement"); }

    game::UnitMovement* movement = nullptr;
    engine::Animator* animator = nullptr;
    game::UnitMovementAnimation* walk = nullptr;
};

TEST_F(UnitMovementAnimationTest, WalkGoesTowardOneWhileMovingAndTowardZeroWhenStopped) {
    Frames(5);
    EXPECT_FLOAT_EQ(Movement(), 0) << "standing still";
    movement->SetMovementDirection({0, 0, 1});
    Frames(1);
    EXPECT_NEAR(Movement(), 1 - std::exp(-kDt / walk->demp), 1e-5f) << "one damped step of the frame time";
    float last = Movement();
    // Forty-one frames in all give 1 - e^-4.1, about 0.983, which clears the 0.95 below. The rise
    // must be strict, so no frame may stall or fall back.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_GT(Movement(), last);
        last = Movement();
    }
    EXPECT_GT(Movement(), 0.95f);
    movement->SetMovementDirection({0, 0, 0});
    Frames(1);
    // last still holds the value from the loop's final frame, so one step toward zero multiplies
    // it by e^-0.1, about 0.905.
    EXPECT_NEAR(Movement(), last * std::exp(-kDt / walk->demp), 1e-5f);
    Frames(60);
    EXPECT_LT(Movement(), 0.01f);
}

TEST_F(UnitMovementAnimationTest, ADisabledMovementHasNoTargetVelocitySoTheWalkFadesOut) {
    movement->SetMovementDirection({1, 0, 0});
    Frames(30);
    ASSERT_GT(Movement(), 0.9f);
    movement->SetEnabled(false);  // riding the elevator: still pointed somewhere, but not walking
    // The direction is never cleared, so it is the disabled movement's zero target velocity that
    // takes the float from about 0.95 down by a factor of e^-6.
    Frames(60);
    EXPECT_LT(Movement(), 0.01f);
}

// The shipped builder rig: its controller and clips bind, it walks, swings and carries.
class BuilderRigTest : public UnitFixture {
protected:
    // The log is captured before the rig is instantiated, so a complaint raised while the
    // controller and clips bind fails the setup, whatever its level. ASSERT_TRUE leaves this
    // method early and googletest then skips the test body, so the tests may use rig and animator
    // unchecked.
    void SetUp() override {
        engine::LogCapture log;
        rig = engine::Instantiate("Templates/Characters/Builder");
        ASSERT_TRUE(rig);
        animator = rig->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator);
        EXPECT_TRUE(animator->playing());
        EXPECT_EQ(log.Lines().size(), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // The path starts below the rig's root and must exist, because the result of Find is
    // dereferenced directly.
    engine::Transform& Part(const char* path) const { return *rig->transform().Find(path); }
    // Turns the limb's straight-down vector by its local rotation and reads the angle in the Y-Z
    // plane, in degrees: no rotation gives 0, a limb pointing along +Z gives 90, and one swung
    // backward is negative.
    static float Swing(const engine::Transform& limb) {
        engine::Vector3 down = limb.localRotation() * engine::Vector3(0, -1, 0);
        return std::atan2(down.z, -down.y) * 180 / 3.14159265f;
    }

    engine::GameObject* rig = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(BuilderRigTest, LegsSwingWhileWalkingAndSettleWhenStanding) {
    Frames(10);
    EXPECT_NEAR(Swing(Part("LegL")), 0, 1) << "standing";
    animator->SetFloat("Movement", 1);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lowest = std::min(lowest, Swing(Part("LegL")));
        highest = std::max(highest, Swing(Part("LegL")));
    }
    EXPECT_GT(highest - lowest, 50) << "the leg swings forward and back";
    animator->SetFloat("Movement", 0);
    Frames(2);
    EXPECT_NEAR(Swing(Part("LegL")), 0, 1);
}

TEST_F(BuilderRigTest, BuildingAWallSwingsTheArmOnceAndLeavesTheToolsToTheGame) {
    auto& hammer = Part("Hips/Torso/ArmR/Tool/Hammer");
    hammer.gameObject().SetActive(true);  // the building equipment shows it
    Frames(2);
    animator->SetTrigger("BuildWall");
    Frames(5);  // 0.1 s into the swing
    EXPECT_EQ(animator->CurrentStateName(1), "BuildWall");
    EXPECT_GT(Swing(Part("Hips/Torso/ArmR")), 45) << "the arm goes up in front";
    // Layer 1 plays the swing and rests in "Empty"; 45 frames, or 0.9 s, are enough for the swing
    // to end and the trigger to be used up.
    Frames(40);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
    EXPECT_FALSE(animator->GetTrigger("BuildWall"));
    EXPECT_NEAR(Swing(Part("Hips/Torso/ArmR")), 0, 10);
    EXPECT_TRUE(hammer.gameObject().activeSelf()) << "no clip switches the tools";
}

TEST_F(BuilderRigTest, TheCarriedStackRaisesTheArmsThroughTheCarryingLayer) {
    // MakeUnit also sets unit, which the next lines build on. The holder sits on the unit but the
    // animator on the rig, so the test connects the two itself.
    rig->transform().SetParent(&MakeUnit()->transform(), false);
    auto* holder = unit->AddComponent<game::UnitStackHolder>();
    auto* slot = engine::GameObject::Create("slot", &unit->transform());
    slot->AddComponent<game::StackProduct>()->unitStackHolder = holder;
    slot->SetActive(false);
    holder->StackObject.emplace_back(slot->GetComponent<game::StackProduct>());
    holder->animator = animator;
    Frames(2);
    EXPECT_NEAR(Swing(Part("Hips/Torso/ArmL")), 0, 10);
    holder->Add(game::ProductTypeEnum::Lemonade, nullptr);
    Frames(1);
    EXPECT_EQ(animator->GetLayerWeight(game::UnitStackHolder::kCarryingLayer), 1);
    EXPECT_NEAR(Swing(Part("Hips/Torso/ArmL")), 75, 1) << "both arms hold the stack in front";
    EXPECT_NEAR(Swing(Part("Hips/Torso/ArmR")), 75, 1);
    // The holder has a single slot, so one Decrease empties it and the layer weight drops to 0.
    holder->Decrease();
    Frames(1);
    EXPECT_EQ(animator->GetLayerWeight(game::UnitStackHolder::kCarryingLayer), 0);
    EXPECT_NEAR(Swing(Part("Hips/Torso/ArmL")), 0, 10);
}

// The shipped player wears the rig: its walk and its stack reach the rig's animator.
TEST_F(UnitFixture, ThePlayerTemplateDrivesItsRigsAnimator) {
    Ground();
    engine::LogCapture log;
    engine::GameObject* player = engine::Instantiate("Templates/Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    auto* animator = player->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(animator && animator->playing());
    player->GetComponent<game::UnitMovement>()->SetMovementDirection({0, 0, 1});
    Frames(50);
    EXPECT_GT(animator->GetFloat("Movement"), 0.9f);
    player->GetComponent<game::UnitStackHolder>()->Add(game::ProductTypeEnum::Lemonade, nullptr);
    EXPECT_EQ(animator->GetLayerWeight(game::UnitStackHolder::kCarryingLayer), 1);
}

// The shipped player raises dust where it walks, none where it stands, and no trail across a teleport.
TEST_F(UnitFixture, ThePlayerLeavesDustWhereItWalksOnly) {
    Ground();
    engine::GameObject* player = engine::Instantiate("Templates/Player");
    ASSERT_TRUE(player);
    auto* walk = player->GetComponentInChildren<game::UnitMovementParticles>();
    ASSERT_TRUE(walk && walk->particle());
    auto* dust = walk->particle()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    Frames(30);
    EXPECT_EQ(dust->particleCount(), 0) << "standing";
    player->GetComponent<game::UnitMovement>()->SetMovementDirection({0, 0, 1});
    Frames(30);
    EXPECT_GT(dust->particleCount(), 3) << "walking";
    player->GetComponent<game::UnitMovement>()->SetMovementDirection({0, 0, 0});
    // 1.2 s of standing lets the dust already raised run out, which also gives the teleport check
    // a count of zero to start from.
    Frames(60);
    EXPECT_EQ(dust->particleCount(), 0) << "the dust settles";
    player->GetComponent<game::UnitTeleportation>()->Teleport({20, 0, -20});
    Frames(2);
    EXPECT_LT(dust->particleCount(), 3) << "no trail across the jump";
}

}  // namespace
}  // namespace unittest
