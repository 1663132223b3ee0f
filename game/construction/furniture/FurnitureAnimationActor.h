#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/animations/OwnedTweens.h"

#include <vector>

namespace game {

class BuildingParticles;
class FurnitureAnimations;
class FurnitureSection;
class FurnitureWaypoint;

// Slides its furniture along the waypoints once it is built; restored furniture stands at the last one.
class FurnitureAnimationActor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FurnitureAnimationActor::FurnitureAnimations_)
            .Field("Waypoints", &FurnitureAnimationActor::Waypoints)
            .Field("Target", &FurnitureAnimationActor::Target)
            .Method("ResetPosition", &FurnitureAnimationActor::ResetPosition);
    }

    void Awake() override;
    void OnDestroy() override;
    void ResetPosition();

    // In path order.
    std::vector<engine::Ref<FurnitureWaypoint>> Waypoints;
    engine::Ref<FurnitureSection> Target;

private:
    void Move();
    void PlaceAtEnd();

    FurnitureAnimations* FurnitureAnimations_ = nullptr;
    engine::Connections connections_;
    OwnedTweens tweens_;
};

// Hangs its furniture above its place and drops it there once it is built.
class FurnitureFallAnimationActor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FurnitureFallAnimationActor::FurnitureAnimations_)
            .Inject(&FurnitureFallAnimationActor::BuildingParticles_)
            .Field("Target", &FurnitureFallAnimationActor::Target);
    }

    void Awake() override;
    void OnDestroy() override;

    // The one on this object when unset.
    engine::Ref<FurnitureSection> Target;
    engine::Vector3 Height() const { return height_; }

private:
    void Fall();
    void Lower();

    FurnitureAnimations* FurnitureAnimations_ = nullptr;
    BuildingParticles* BuildingParticles_ = nullptr;
    engine::Vector3 height_{0, 0, 0};
    engine::Connections connections_;
    OwnedTweens tweens_;
};

// One point of a sliding path, placed under its actor; it joins the actor's path by itself.
class FurnitureWaypoint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("furnitureAnimation", &FurnitureWaypoint::furnitureAnimation);
    }

    void Awake() override;
    void OnDestroy() override;

    // The nearest actor among the parents when unset.
    engine::Ref<FurnitureAnimationActor> furnitureAnimation;
};

}  // namespace game
