#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (static_cast<int>(flags) & static_cast<int>(f)) != 0; }

// A kinematic upright capsule moved by displacements: it collides and slides along solid colliders, climbs
// steps up to stepOffset and slopes up to slopeLimit degrees, and never tips over. Dynamic bodies do not
// push it; it does not push them.
class CharacterController : public Collider {
public:
    // Moves by displacement now. A move shorter than minMoveDistance does nothing and sets the velocity to
    // exactly zero.
    CollisionFlags Move(const Vector3& displacement);

    // Displacement actually made by the last move, over the delta time it was made in.
    Vector3 velocity() const { return velocity_; }
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d) { minMoveDistance_ = d; }

    ColliderShape Shape() const override;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &CharacterController::radius_);
        r.Field("height", &CharacterController::height_);
        r.Field("slopeLimit", &CharacterController::slopeLimit_);
        r.Field("stepOffset", &CharacterController::stepOffset_);
        r.Field("skinWidth", &CharacterController::skinWidth_);
        r.Field("minMoveDistance", &CharacterController::minMoveDistance_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
    float minMoveDistance_ = 0.001f;
    Vector3 velocity_{0, 0, 0};
    CollisionFlags collisionFlags_ = CollisionFlags::None;
};

}  // namespace engine
