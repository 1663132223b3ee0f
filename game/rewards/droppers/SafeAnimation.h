/*
 * Holds the tuning and the recorded pose for the safe's opening and closing moves. Safe calls
 * JumpAndRotate and later ScaleDown, and hangs its next step on the completion of the tween each
 * returns. ResetPosition undoes the hop from the pose Record stored.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/animations/OwnedTweens.h"

namespace game {

// The safe's body: it hops to its opening place turning as it goes, swings its door open and at the
// end shrinks away.
class SafeAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("targetTransform", &SafeAnimation::targetTransform)
            .Field("jumpPower", &SafeAnimation::jumpPower)
            .Field("jumpDuration", &SafeAnimation::jumpDuration)
            .Field("jumpEase", &SafeAnimation::jumpEase)
            .Field("safeTargetRotation", &SafeAnimation::safeTargetRotation)
            .Field("safeRotationDuration", &SafeAnimation::safeRotationDuration)
            .Field("safeRotationEase", &SafeAnimation::safeRotationEase)
            .Field("door", &SafeAnimation::door)
            .Field("doorTargetRotation", &SafeAnimation::doorTargetRotation)
            .Field("doorRotationDuration", &SafeAnimation::doorRotationDuration)
            .Field("doorRotationEase", &SafeAnimation::doorRotationEase)
            .Field("targetScale", &SafeAnimation::targetScale)
            .Field("scaleDownDuration", &SafeAnimation::scaleDownDuration)
            .Field("scaleDownEase", &SafeAnimation::scaleDownEase)
            .Method("ResetPosition", &SafeAnimation::ResetPosition);
    }

    void Start() override;
    // Running tweens act on this body and its door, so they are stopped when the component goes
    // away.
    void OnDestroy() override { tweens_.KillAll(); }

    // The hop with its turn, then the door.
    engine::Sequence JumpAndRotate();
    // Changes the scale only; destroying the object is left to the caller's OnComplete.
    engine::Tween ScaleDown();
    // Body and door back in the pose they had when the safe started.
    void ResetPosition();

    // Its world position is the landing spot; when empty, the safe hops in place.
    engine::Ref<engine::GameObject> targetTransform;
    float jumpPower = 1;
    float jumpDuration = 0.5f;
    engine::Ease jumpEase = engine::Ease::Unset;
    engine::Vector3 safeTargetRotation{0, 0, 0};
    float safeRotationDuration = 0.5f;
    engine::Ease safeRotationEase = engine::Ease::Unset;
    // Optional: without it the opening ends with the hop and turn.
    engine::Ref<engine::GameObject> door;
    engine::Vector3 doorTargetRotation{0, 0, 0};
    float doorRotationDuration = 0.3f;
    engine::Ease doorRotationEase = engine::Ease::Unset;
    engine::Vector3 targetScale{0, 0, 0};
    float scaleDownDuration = 0.3f;
    engine::Ease scaleDownEase = engine::Ease::Unset;

private:
    void Record();

    // Guards the pose fields: Record fills them on its first call only, so a later call cannot
    // overwrite the start pose with a moved one.
    bool recorded_ = false;
    // World space, while both rotations are local to their parents.
    engine::Vector3 initialPosition{0, 0, 0};
    engine::Quaternion initialRotation{1, 0, 0, 0};
    engine::Quaternion initialDoorRotation{1, 0, 0, 0};
    OwnedTweens tweens_;
};

}  // namespace game
