#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Turns the unit toward a facing direction over the next frames, at rotationSpeed (a slerp factor per
// second).
class UnitRotation : public engine::Component {
public:
    float rotationSpeed = 10;

    engine::Vector3 Direction() const { return direction_; }
    void SetRotationDirection(const engine::Vector3& direction) { direction_ = direction; }
    void RotateImmediately(const engine::Vector3& direction);

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rotationSpeed", &UnitRotation::rotationSpeed);
    }

private:
    engine::Vector3 direction_{0, 0, 0};
};

}  // namespace game
