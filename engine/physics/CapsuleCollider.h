#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height is measured end to end and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &CapsuleCollider::radius_);
        r.Field("height", &CapsuleCollider::height_);
        r.Field("direction", &CapsuleCollider::direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
