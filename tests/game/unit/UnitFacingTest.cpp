/*
 * Tests which source decides where a unit faces and how fast it turns there. The walking direction
 * passes from the movement through a driver, MovementControlRotation, to UnitRotation, which turns
 * the transform over frames. An activity that is ready takes over by switching that driver off and
 * supplying its own direction, and walking decides again once it is no longer ready.
 */
#include "UnitFixture.h"

#include "game/unit/movement/MovementControlRotation.h"
#include "game/unit/movement/MowingControlRotation.h"
#include "game/unit/movement/RotateToActivity.h"
#include "game/unit/movement/UnitRotation.h"

namespace unittest {
namespace {

using engine::Vector3;

// Lets a test decide when the activity claims the facing and which point it wants faced.
struct ReadyActivity : game::RotateToActivity {
    bool ready = false;
    engine::Vector3 target{0, 0, 0};
    bool ReadyToRotate() const override { return ready; }
    engine::Vector3 GetRotatePoint() const override { return target; }
};

class UnitFacingTest : public UnitFixture {
protected:
    void SetUp() override {
        Ground();
        movement = MakeUnit();
        rotation = unit->AddComponent<game::UnitRotation>();
        rotation->rotationSpeed = 10;
        control = unit->AddComponent<game::MovementControlRotation>();
    }
    game::UnitMovement* movement = nullptr;
    game::UnitRotation* rotation = nullptr;
    game::MovementControlRotation* control = nullptr;
};

TEST_F(UnitFacingTest, TurnsTowardTheWalkingDirectionOverFramesAndKeepsItWhenStopping) {
    movement->SetMovementDirection({1, 0, 0});
    Frames(2);  // the driver copies the direction after the rotation's own update of the first frame
    float firstTurn = engine::math::Angle(unit->transform().forward(), Vector3(1, 0, 0));
    // The two bounds together show a turn that has begun but is not finished.
    EXPECT_GT(firstTurn, 1) << "one frame of rotationSpeed * dt is a partial turn";
    EXPECT_LT(firstTurn, 89);
    Frames(30);
    EXPECT_LT(engine::math::Angle(unit->transform().forward(), Vector3(1, 0, 0)), 0.5f);

    movement->SetMovementDirection({0, 0, 0});
    Frames(10);
    EXPECT_LT(engine::math::Angle(unit->transform().forward(), Vector3(1, 0, 0)), 0.5f)
        << "a unit that stops keeps facing where it went";
}

TEST_F(UnitFacingTest, AFastTurnCompletesInOneFrameAndRotateImmediatelyNeedsNone) {
    // A hundred times the speed from SetUp, so the step of a single frame covers the whole turn.
    rotation->rotationSpeed = 1000;
    rotation->SetRotationDirection({-1, 0, 0});
    // With the driver off, the direction set by hand is not replaced by the walking one.
    control->Enabled = false;
    Frames(1);
    EXPECT_LT(engine::math::Angle(unit->transform().forward(), Vector3(-1, 0, 0)), 0.01f);
    rotation->RotateImmediately({0, 0, -1});
    EXPECT_LT(engine::math::Angle(unit->transform().forward(), Vector3(0, 0, -1)), 0.01f);
}

TEST_F(UnitFacingTest, ADisabledMovementOrDriverLeavesTheFacingAlone) {
    movement->SetEnabled(false);
    movement->SetMovementDirection({1, 0, 0});
    Frames(5);
    EXPECT_EQ(rotation->Direction(), Vector3(0, 0, 0));
    movement->SetEnabled(true);
    // No frame runs between enabling the movement and disabling the driver, so the direction has
    // no chance to be copied.
    control->Enabled = false;
    Frames(5);
    EXPECT_EQ(rotation->Direction(), Vector3(0, 0, 0));
}

TEST_F(UnitFacingTest, AReadyActivityTakesTheFacingOverAndGivesItBack) {
    auto* tool = engine::GameObject::Create("tool", &unit->transform());
    auto* point = engine::GameObject::Create("point", &tool->transform());
    auto* first = point->AddComponent<ReadyActivity>();
    // No reference to the activity is handed over: it has to be found through the hierarchy, on a
    // child of the tool.
    auto* mowing = tool->AddComponent<game::MowingControlRotation>();
    (void)mowing;

    movement->SetMovementDirection({1, 0, 0});
    Frames(2);
    EXPECT_TRUE(control->Enabled) << "nothing ready: walking decides";

    movement->SetEnabled(false);  // stands still, so the facing toward the point is exact
    first->target = unit->transform().position() + Vector3(0, 5, -3);  // above and behind: facing stays level
    first->ready = true;
    Frames(2);
    EXPECT_FALSE(control->Enabled);
    // The offset (0, 5, -3) loses its height and is normalised, which gives (0, 0, -1).
    EXPECT_NEAR(rotation->Direction().z, -1, 1e-4f);
    EXPECT_EQ(rotation->Direction().y, 0);

    movement->SetEnabled(true);
    first->ready = false;
    Frames(2);
    EXPECT_TRUE(control->Enabled);
    // The direction was set only once, before the movement was disabled, so it has to survive that
    // pause.
    EXPECT_EQ(rotation->Direction(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace unittest
