/*
 * Adds a radius, 0.5 by default, to Collider and reflects it as "radius" after whatever the base
 * class reflects.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &SphereCollider::radius_);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
