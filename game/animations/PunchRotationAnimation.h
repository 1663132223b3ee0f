#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// A wobble now and then: a punch of rotation, a random pause, for ever.
class PunchRotationAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("punch", &PunchRotationAnimation::punch)
            .Field("duration", &PunchRotationAnimation::duration)
            .Field("vibrato", &PunchRotationAnimation::vibrato)
            .Field("elasticity", &PunchRotationAnimation::elasticity)
            .Field("ease", &PunchRotationAnimation::ease)
            .Field("delayRange", &PunchRotationAnimation::delayRange)
            .Field("rotateOnEnable", &PunchRotationAnimation::rotateOnEnable)
            .Method("Rotate", &PunchRotationAnimation::Rotate);
    }

    void OnEnable() override;
    // Puts the rotation back to the one it had when enabled.
    void OnDestroy() override;

    void Rotate();
    engine::Tween PunchRotation();
    float delay() const;

    engine::Vector3 punch{0, 0, 0};
    float duration = 1;
    int vibrato = 6;
    float elasticity = 0.454f;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vector2 delayRange{8, 12};
    bool rotateOnEnable = false;
    engine::Quaternion initialRotation{1, 0, 0, 0};
    engine::Sequence sequence;
};

}  // namespace game
