#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

// A smooth curve through a list of points (centripetal Catmull-Rom, so tight corners never loop or
// cusp), measured by arc length: a distance along it maps to a point at that distance, whatever the
// spacing of the points. Two points give a straight line; one point a path of length 0.
class SplineCurve {
public:
    SplineCurve() = default;
    explicit SplineCurve(std::vector<Vector3> points, int samplesPerSegment = 16) {
        Build(std::move(points), samplesPerSegment);
    }

    void Build(std::vector<Vector3> points, int samplesPerSegment = 16);

    bool Empty() const { return points_.empty(); }
    float Length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }
    const std::vector<Vector3>& Points() const { return points_; }

    // The point at a distance from the start, clamped to the ends.
    Vector3 PointAt(float distance) const;
    // The unit direction of travel at a distance (the last segment's at and beyond the end).
    Vector3 DirectionAt(float distance) const;

private:
    struct Sample {
        int segment;
        float t;
        float distance;
    };
    Vector3 Evaluate(int segment, float t) const;
    // The sample interval holding the distance, as the segment and its parameter there.
    void Locate(float distance, int& segment, float& t) const;

    std::vector<Vector3> points_;
    std::vector<Sample> samples_;
};

// A path for followers: its points are local to this object, so moving the object moves the path.
class SplinePath : public Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("points", &SplinePath::points);
        r.Field("samplesPerSegment", &SplinePath::samplesPerSegment);
    }

    std::vector<Vector3> points;
    int samplesPerSegment = 16;

    // The curve in world space, built again when the points or the object's pose changed since the last
    // call, or at once on Rebuild.
    const SplineCurve& Curve();
    void Rebuild();
    float Length() { return Curve().Length(); }

private:
    SplineCurve curve_;
    std::vector<Vector3> builtFrom_;
    unsigned long builtVersion_ = 0;
    bool built_ = false;
};

// Moves its own object along a path at a constant speed in scaled game time and says when it reached
// the end; the object can also face along the path, looking a little ahead so corners turn smoothly.
// The follower stops at the end: a chain of paths starts the next one from the end handler.
class SplineFollower : public Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("spline", &SplineFollower::spline);
        r.Field("followSpeed", &SplineFollower::followSpeed);
        r.Field("applyRotation", &SplineFollower::applyRotation);
        r.Field("lookAhead", &SplineFollower::lookAhead);
        r.Field("follow", &SplineFollower::follow);
    }

    Ref<SplinePath> spline;
    float followSpeed = 1;
    bool applyRotation = true;
    float lookAhead = 0.5f;
    bool follow = false;

    // Raised once each time the end is reached while following.
    Event<> EndReached;

    // Takes the path's current shape at once (a path moved or edited since the last frame).
    void RebuildImmediate();
    // Puts the object at a distance along the path, without raising anything.
    void Restart(float distance = 0);
    float Distance() const { return distance_; }
    bool AtEnd() const;

    void Update() override;

private:
    void Place();
    float distance_ = 0;
};

}  // namespace engine
