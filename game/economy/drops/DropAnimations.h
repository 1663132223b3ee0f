#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/economy/drops/DropAnimationsSettings.h"
#include "game/foundation/tools/SceneExtensions.h"

namespace engine {
class Transform;
}

namespace game {

// The throws of dropped pick-ups. Each turns the item to a random yaw near its own (keys face ahead),
// starts its jump and returns it.
class DropAnimations {
public:
    explicit DropAnimations(const DropAnimationsSettings& settings) : Settings(settings) {}

    engine::Tween DefaultDropJump(engine::Transform& item);
    // Straight ahead and up by the row's Y offset; the stage's bounds play no part.
    engine::Tween FloorDropJump(engine::Transform& item, const Bounds& bounds);
    // Onto a point near the middle of the bounds, at their centre height.
    engine::Tween WallDropJump(engine::Transform& item, const Bounds& bounds);
    engine::Tween ParkingSpaceDropJump(engine::Transform& source, engine::Transform& item);
    engine::Tween GarbageBagDropJump(engine::Transform& item);
    engine::Tween KeyDropJump(engine::Transform& item);
    engine::Tween PostDropJump(engine::Transform& source, engine::Transform& item);
    engine::Tween GardenBushDropJump(engine::Transform& source, engine::Transform& item);
    engine::Tween ResidentDropJump(engine::Transform& source, engine::Transform& item);

    // The shared form: jumpOffset ahead along the item's forward turned by directionYRotation degrees,
    // raised by yOffset.
    engine::Tween SimpleDropJump(engine::Transform& dropItem, float jumpOffset, float directionYRotation,
                                 float jumpPower, int jumpCount, float jumpDuration, engine::Ease jumpEase,
                                 bool addYRotation, float yOffset);

    const DropAnimationsSettings& Settings;
};

}  // namespace game
