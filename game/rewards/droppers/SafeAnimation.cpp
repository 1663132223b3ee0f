/*
 * Builds the safe's tweens from the tuned fields and hands them to tweens_, which OnDestroy kills.
 * The starting pose is recorded once, before the first hop can change it, so ResetPosition has
 * something to return to.
 */
#include "game/rewards/droppers/SafeAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {


using engine::Tweens;

void SafeAnimation::Start() { Record(); }

void SafeAnimation::Record() {
    if (recorded_) return;
    recorded_ = true;
    initialPosition = transform().position();
    initialRotation = transform().localRotation();
    if (door) initialDoorRotation = door->transform().localRotation();
}

engine::Sequence SafeAnimation::JumpAndRotate() {
    // Start may not have run yet, and the pose must be taken before the body moves.
    Record();
    engine::Transform& body = transform();
    const engine::Vector3 landing = targetTransform ? targetTransform->transform().position() : body.position();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Jump(body, landing, jumpPower, 1, jumpDuration).SetEase(jumpEase));
    s.Join(Tweens::LocalRotate(body, safeTargetRotation, safeRotationDuration).SetEase(safeRotationEase));
    // The joined turn runs beside the hop and the door waits for both: with the default durations,
    // 0.5 s together, then 0.3 s of door, 0.8 s in all.
    if (door)
        s.Append(Tweens::LocalRotate(door->transform(), doorTargetRotation, doorRotationDuration)
                     .SetEase(doorRotationEase));
    s.SetTarget(gameObject());
    return tweens_.Add(s);
}

engine::Tween SafeAnimation::ScaleDown() {
    return tweens_.Add(Tweens::Scale(transform(), targetScale, scaleDownDuration).SetEase(scaleDownEase));
}

void SafeAnimation::ResetPosition() {
    Record();
    transform().SetPosition(initialPosition);
    transform().SetLocalRotation(initialRotation);
    if (door) door->transform().SetLocalRotation(initialDoorRotation);
}

}  // namespace game
