/*
 * Works out where a dropped item lands and starts the jump that takes it there. Most throws pick
 * their row of the settings and hand it to SimpleDropJump; those that take a source add its yaw to
 * the row's rotation. Key and wall drops compute their own end points. The item is turned at once,
 * before the jump moves it, so any direction along its axes has to be read before the turn.
 */
#include "game/economy/drops/DropAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Tweens;
using engine::Vector3;

namespace {

const Vector3 kUp{0, 1, 0};

// Each Euler angle read into 0..360; the yaw drawn within 45 degrees either side of the item's own.
void TurnToRandomYaw(engine::Transform& item, bool addYRotation) {
    const Vector3 angles = engine::math::EulerAngles(item.rotation());
    // The range is not wrapped: an item at yaw 350 draws from 305 to 395, and 395 is the same
    // heading as 35.
    const float yaw = engine::Random::Range(angles.y - 45, angles.y + 45);
    // Without addYRotation the yaw becomes 0 rather than staying as it was; the x and z angles are
    // kept either way.
    item.SetRotation(engine::math::Euler({angles.x, addYRotation ? yaw : 0.0f, angles.z}));
}

float SourceYaw(const engine::Transform& source) { return engine::math::EulerAngles(source.rotation()).y; }

}  // namespace

engine::Tween DropAnimations::SimpleDropJump(engine::Transform& dropItem, float jumpOffset, float directionYRotation,
                                             float jumpPower, int jumpCount, float jumpDuration, engine::Ease jumpEase,
                                             bool addYRotation, float yOffset) {
    // Read before the turn below, or the random yaw would scatter the landing point as well. With
    // a forward of (0, 0, 1), a rotation of 90 and an offset of 2, the item lands 2 along x from
    // where it started.
    const Vector3 direction = engine::math::AngleAxis(directionYRotation, kUp) * dropItem.forward();
    TurnToRandomYaw(dropItem, addYRotation);
    const Vector3 end = dropItem.position() + direction * jumpOffset + Vector3(0, yOffset, 0);
    return Tweens::Jump(dropItem, end, jumpPower, jumpCount, jumpDuration).SetEase(jumpEase);
}

engine::Tween DropAnimations::DefaultDropJump(engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.DefaultJumpOffset, 0, s.DefaultJumpPower, s.DefaultJumpCount, s.DefaultJumpDuration,
                          s.DefaultJumpEase, true, 0);
}

engine::Tween DropAnimations::FloorDropJump(engine::Transform& item, const Bounds&) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.FloorJumpOffset, 0, s.FloorJumpPower, s.FloorJumpCount, s.FloorJumpDuration,
                          s.FloorJumpEase, true, s.FloorJumpYOffset);
}

// No source is passed, so the row's rotation turns the item's own forward and nothing else.
engine::Tween DropAnimations::GarbageBagDropJump(engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.GarbageBagJumpOffset, s.GarbageBagJumpYRotation, s.GarbageBagJumpPower,
                          s.GarbageBagJumpCount, s.GarbageBagJumpDuration, s.GarbageBagJumpEase, true, 0);
}

// The summed angle turns the item's forward, not the source's. For an item facing yaw 0, a source
// at yaw 30 and a row rotation of 90 give a throw towards 120.
engine::Tween DropAnimations::ParkingSpaceDropJump(engine::Transform& source, engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.ParkingSpaceJumpOffset, s.ParkingSpaceJumpYRotation + SourceYaw(source),
                          s.ParkingSpaceJumpPower, s.ParkingSpaceJumpCount, s.ParkingSpaceJumpDuration,
                          s.ParkingSpaceJumpEase, true, 0);
}

// With the default row the item lands 5 along the turned direction and 1 below its starting
// height.
engine::Tween DropAnimations::PostDropJump(engine::Transform& source, engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.PostJumpOffset, s.PostJumpYRotation + SourceYaw(source), s.PostJumpPower,
                          s.PostJumpCount, s.PostJumpDuration, s.PostJumpEase, true, s.PostJumpYOffset);
}

engine::Tween DropAnimations::GardenBushDropJump(engine::Transform& source, engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.GardenBushJumpOffset, s.GardenBushJumpYRotation + SourceYaw(source),
                          s.GardenBushJumpPower, s.GardenBushJumpCount, s.GardenBushJumpDuration, s.GardenBushJumpEase,
                          true, s.GardenBushJumpYOffset);
}

engine::Tween DropAnimations::ResidentDropJump(engine::Transform& source, engine::Transform& item) {
    const auto& s = Settings;
    return SimpleDropJump(item, s.ResidentJumpOffset, s.ResidentJumpYRotation + SourceYaw(source), s.ResidentJumpPower,
                          s.ResidentJumpCount, s.ResidentJumpDuration, s.ResidentJumpEase, true, s.ResidentJumpYOffset);
}

engine::Tween DropAnimations::KeyDropJump(engine::Transform& item) {
    const auto& s = Settings;
    // The two distances are drawn independently, so keys land anywhere in a rectangle; equal
    // limits fix the distance.
    const float ahead = engine::Random::Range(s.KeyForwardJumpOffset.x, s.KeyForwardJumpOffset.y);
    const float side = engine::Random::Range(s.KeySideJumpOffset.x, s.KeySideJumpOffset.y);
    // Both axes are read before the yaw is set to 0, so the offsets follow the way the key faced
    // when it was dropped.
    const Vector3 forward = item.forward();
    const Vector3 right = item.right();
    const Vector3 angles = engine::math::EulerAngles(item.rotation());
    item.SetRotation(engine::math::Euler({angles.x, 0, angles.z}));
    const Vector3 end = item.position() + forward * ahead + right * side;
    return Tweens::Jump(item, end, s.KeyJumpPower, s.KeyJumpCount, s.KeyJumpDuration).SetEase(s.KeyJumpEase);
}

engine::Tween DropAnimations::WallDropJump(engine::Transform& item, const Bounds& bounds) {
    const auto& s = Settings;
    // Clamping each axis keeps the point inside the box however thin it is: if the box reaches 0.3
    // from its centre along z, a point 0.8 out is pulled back to 0.3.
    const Vector3 near = glm::clamp(Vector3Extensions::RandomVector(bounds.center, 1), bounds.min(), bounds.max());
    // The random height is discarded, so landing points vary only in x and z.
    const Vector3 end{near.x, bounds.center.y, near.z};
    TurnToRandomYaw(item, true);
    // An item with a body is moved through the body instead of its transform, so that the motion
    // goes through physics.
    engine::Rigidbody* body = item.gameObject().GetComponent<engine::Rigidbody>();
    if (!body)
        return Tweens::Jump(item, end, s.WallJumpPower, s.WallJumpCount, s.WallJumpDuration).SetEase(s.WallJumpEase);
    // Both callbacks hold their own copy of the reference and test it at each step, so without a
    // live body the getter gives zero and the setter does nothing.
    engine::Ref<engine::Rigidbody> ref(body);
    return Tweens::Jump([ref] { return ref ? ref->position() : Vector3(0); },
                        [ref](Vector3 p) {
                            if (ref) ref->MovePosition(p);
                        },
                        end, s.WallJumpPower, s.WallJumpCount, s.WallJumpDuration, engine::TweenTarget(item))
        .SetEase(s.WallJumpEase);
}

}  // namespace game
