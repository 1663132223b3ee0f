#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Spline.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// One leg of a car's way: the path, how fast, and whether the car turns along it.
struct SplineSetting {
    template <class R>
    static void Reflect(R& r) {
        r.Field("Spline", &SplineSetting::Spline)
            .Field("Speed", &SplineSetting::Speed)
            .Field("ApplyRotation", &SplineSetting::ApplyRotation);
    }
    engine::Ref<engine::SplinePath> Spline;
    float Speed = 5;
    bool ApplyRotation = true;
};

// A chain of paths: the follower on this object takes them one after another, carrying whatever rides
// on this object, and the chain says once when the last one is done.
class SplinesMovement : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("splines", &SplinesMovement::splines).Field("follower", &SplinesMovement::follower);
    }

    std::vector<SplineSetting> splines;
    engine::Ref<engine::SplineFollower> follower;

    engine::Event<> Finished;

    // The movable rides on this object (its world pose kept, turned as this object is) from the first path.
    void StartMovement(engine::Transform& movable);
    int CurrentSplineIndex() const { return currentSplineIndex_; }

    void Awake() override;
    void OnDestroy() override { endReached_.Disconnect(); }

private:
    void Follow(int index);

    int currentSplineIndex_ = 0;
    engine::Connection endReached_;
};

}  // namespace game
