#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class SwimmingCircle;

// A spot in the water where a resident floats and leaves its ring. It stays occupied from the moment
// a resident picks it until that ring is lifted.
class SwimmingEnterPoint : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    bool Occupied() const { return occupied_; }
    void Occupie() { occupied_ = true; }
    void Deoccupie() { occupied_ = false; }
    void AssignSwimmingCircle(SwimmingCircle& circle);
    SwimmingCircle* Circle() const { return circle_.Get(); }
    bool HaveSwimmingCircle() const { return Circle() != nullptr; }

    void OnDestroy() override { lifted_.Disconnect(); }

    engine::Event<SwimmingEnterPoint&> SwimmingCircleAssigned;
    engine::Event<SwimmingEnterPoint&> SwimmingCirceLifted;

private:
    bool occupied_ = false;
    engine::Ref<SwimmingCircle> circle_;
    engine::Connection lifted_;
};

// Where residents climb out of the water.
class SwimmingExitPoint : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};

// The pool's entry and exit points; authored lists, or every point below it when they are empty.
class SwimmingPointsAggregator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("swimmingPoints", &SwimmingPointsAggregator::swimmingPoints)
            .Field("swimmingExitPoints", &SwimmingPointsAggregator::swimmingExitPoints);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    bool HaveAvailablePoints() const;
    bool HavePointsWithCircles() const { return PointWithCircle() != nullptr; }
    // The first point, in list order, with a floating ring.
    SwimmingEnterPoint* PointWithCircle() const;
    std::vector<SwimmingEnterPoint*> PointsWithCircle() const;
    // Uniform among the free points; none when every point is taken.
    SwimmingEnterPoint* NotOccupiedSwimmingEnterPoint() const;
    // Uniform among the exit points; none without one.
    SwimmingExitPoint* GetSwimmingExitPoint() const;

    engine::Event<> PointsWithCircleUpdated;

    std::vector<engine::Ref<SwimmingEnterPoint>> swimmingPoints;
    std::vector<engine::Ref<SwimmingExitPoint>> swimmingExitPoints;

private:
    engine::Connections connections_;
};

}  // namespace game
