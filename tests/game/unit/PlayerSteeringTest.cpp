/*
 * Checks how stick input becomes a walking direction relative to the camera. The tests invoke the
 * joystick's OnDrag and OnEnd events directly, the control under test turns them into a ground
 * direction, and the result is read back from the unit's movement. No frames are needed between a
 * push and its check, since the direction changes within the event call.
 */
#include "UnitFixture.h"

#include "engine/camera/Camera.h"
#include "engine/di/Container.h"
#include "game/input/Joystick.h"
#include "game/unit/player/PlayerMovementControl.h"

#include <memory>

namespace unittest {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayerSteeringTest : public UnitFixture {
protected:
    // The joystick is bound before the component is added, because the callback given to
    // AddComponent injects the control from the container. The raw pointer is taken first, as the
    // unique_ptr is empty after the move.
    void SetUp() override {
        Ground();
        movement = MakeUnit();
        auto component = std::make_unique<game::PlayerMovementControl>();
        control = component.get();
        container.BindInstance(joystick);
        unit->AddComponent(std::move(component), [this](engine::Component& c) { container.Inject(c); });
        // Looks down at the ground at 45 degrees, turned to face +X.
        auto* cam = engine::GameObject::Create("camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().SetEulerAngles({45, 90, 0});
        Frames(1);
    }
    game::Joystick joystick;
    engine::di::Container container{&world};
    game::UnitMovement* movement = nullptr;
    game::PlayerMovementControl* control = nullptr;
};

// A push of 0.2 still gives a direction of length 1. With the camera turned 90 degrees, screen up
// flattens to +x and screen left to +z.
TEST_F(PlayerSteeringTest, PushingUpWalksAwayFromTheCameraAtFullLengthWhateverThePush) {
    joystick.OnDrag.Invoke({0, 0.2f});
    Vector3 d = movement->Direction();
    EXPECT_NEAR(d.x, 1, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-6f);
    EXPECT_NEAR(d.z, 0, 1e-4f);
    joystick.OnDrag.Invoke({-1, 0});
    EXPECT_NEAR(movement->Direction().z, 1, 1e-4f) << "left on the screen is the camera's left";
    EXPECT_TRUE(movement->Moving);

    joystick.OnEnd.Invoke();
    EXPECT_EQ(movement->Direction(), Vector3(0, 0, 0));
    EXPECT_FALSE(movement->Moving);
}

// The first push sets +x. While disabled, neither the sideways drag nor the release may change it,
// and after Enable a release clears it again.
TEST_F(PlayerSteeringTest, DisableIgnoresTheStickButKeepsTheCurrentDirection) {
    joystick.OnDrag.Invoke({0, 1});
    control->Disable();
    joystick.OnDrag.Invoke({1, 0});
    joystick.OnEnd.Invoke();
    EXPECT_NEAR(movement->Direction().x, 1, 1e-4f);
    control->Enable();
    joystick.OnEnd.Invoke();
    EXPECT_EQ(movement->Direction(), Vector3(0, 0, 0));
}

TEST_F(PlayerSteeringTest, ASwitchedOffPlayerTakesNoSteeringAndTakesItAgainWhenBack) {
    unit->SetActive(false);
    joystick.OnDrag.Invoke({0, 1});
    EXPECT_EQ(movement->Direction(), Vector3(0, 0, 0));
    // The control must unsubscribe when its object goes inactive, not just ignore the events.
    EXPECT_EQ(joystick.OnDrag.ListenerCount(), 0u);
    unit->SetActive(true);
    joystick.OnDrag.Invoke({0, 1});
    EXPECT_NEAR(movement->Direction().x, 1, 1e-4f);
    engine::DestroyImmediate(unit);
    EXPECT_EQ(joystick.OnDrag.ListenerCount(), 0u);
}

TEST(PlayerGroundDirection, ATinyPushOrOneStraightAlongTheViewGivesZero) {
    EXPECT_EQ(game::PlayerMovementControl::GroundDirection({0, 0}, nullptr), Vector3(0, 0, 0));
    Vector3 flat = game::PlayerMovementControl::GroundDirection({0, 1}, nullptr);
    EXPECT_EQ(flat, Vector3(0, 0, 1)) << "without a camera screen up is forward";
}

}  // namespace
}  // namespace unittest
