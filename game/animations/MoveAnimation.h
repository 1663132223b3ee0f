#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// Slides an object in from an offset place to its own place.
class MoveAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("movementOffset", &MoveAnimation::movementOffset)
            .Field("movementDuration", &MoveAnimation::movementDuration)
            .Field("movementEase", &MoveAnimation::movementEase)
            .Field("moveOnEnable", &MoveAnimation::moveOnEnable)
            .Method("StartAnimation", &MoveAnimation::StartAnimation)
            .Method("PlaceToInitialPosition", &MoveAnimation::PlaceToInitialPosition);
    }

    void OnEnable() override;
    void OnDestroy() override { movement.Kill(); }

    // Shifts by the offset in local axes at once, then slides back.
    void StartAnimation();
    // A slide back to where the object is now, for owners that first call PlaceToInitialPosition.
    engine::Sequence StartAnimationReverse();
    // Shifts by the offset in world axes.
    void PlaceToInitialPosition();

    engine::Vector3 movementOffset{0, 0, 0};
    float movementDuration = 1;
    engine::Ease movementEase = engine::Ease::InOutSine;
    bool moveOnEnable = false;
    engine::Vector3 initialPosition{0, 0, 0};
    engine::Tween movement;
};

}  // namespace game
