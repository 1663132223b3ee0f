/*
 * Describes a box by its full edge lengths; the setter and the shape description are defined in
 * Collider.cpp.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("size", &BoxCollider::size_);
    }

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
