/*
 * Builds smooth curves through points and moves objects along them by distance. SplineCurve
 * samples each segment once to make a table of running lengths; PointAt looks a distance up there
 * and evaluates the exact curve at the parameter found. SplinePath feeds it world-space points and
 * rebuilds when its inputs change. SplineFollower advances a distance each Update, then Place
 * turns it into a position and a rotation.
 */
#include "engine/tween/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const ComponentRegistration<SplinePath> STOREYLINE_UNIQUE_NAME(pathRegistration)("SplinePath");
static const ComponentRegistration<SplineFollower> STOREYLINE_UNIQUE_NAME(followerRegistration)("SplineFollower");

void SplineCurve::Build(std::vector<Vector3> points, int samplesPerSegment) {
    points_.clear();
    samples_.clear();
    // Repeated points would make segments of length 0, whose knots divide by zero; a point at no finite
    // place has no curve through it.
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        // The comparison is with the last point kept, so a run of near-identical points collapses
        // into its first one, while a closed path may still end where it began.
        if (points_.empty() || glm::length(p - points_.back()) > 1e-4f) points_.push_back(p);
    }
    if (points_.empty()) return;
    // The table starts with distance 0 and then gets perSegment entries per segment: 3 points at
    // 16 samples give 1 + 2 * 16 = 33.
    samples_.push_back({0, 0.0f, 0.0f});
    if (points_.size() < 2) return;
    int perSegment = std::clamp(samplesPerSegment, 1, 256);
    Vector3 last = points_.front();
    float distance = 0;
    for (int s = 0; s + 1 < static_cast<int>(points_.size()); ++s)
        for (int k = 1; k <= perSegment; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(perSegment);
            Vector3 p = Evaluate(s, t);
            distance += glm::length(p - last);
            last = p;
            samples_.push_back({s, t, distance});
        }
    // Points so far apart that the length overflows: the path keeps only its start.
    if (!std::isfinite(distance)) {
        points_.resize(1);
        samples_.resize(1);
    }
}

// Needs segment + 1 to be a valid index. t runs from 0 at p1 to 1 at p2, and the outer two points
// just shape the bend.
Vector3 SplineCurve::Evaluate(int segment, float t) const {
    const int n = static_cast<int>(points_.size());
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[segment + 1];
    // The ends get mirrored neighbours, so the curve leaves the first point toward the second.
    const Vector3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = segment + 2 < n ? points_[segment + 2] : 2.0f * p2 - p1;
    // Spacing knots by the square root of the distance is what makes the curve centripetal: points
    // 4 and then 9 apart get knot steps 2 and 3. The floor keeps the divisors below from being
    // zero.
    auto knot = [](const Vector3& a, const Vector3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
    const float t0 = 0;
    const float t1 = t0 + knot(p0, p1);
    const float t2 = t1 + knot(p1, p2);
    const float t3 = t2 + knot(p2, p3);
    const float u = t1 + (t2 - t1) * t;
    // Barry and Goldman's pyramid of linear blends.
    const Vector3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
    const Vector3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    const Vector3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    const Vector3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    const Vector3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

// Needs at least two samples, which PointAt makes sure of. The search begins at the second sample
// so that the one before the match exists.
void SplineCurve::Locate(float distance, int& segment, float& t) const {
    auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == samples_.end()) it = samples_.end() - 1;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    // The sample before a segment's first one ends the previous segment: it is this segment at 0.
    const float loT = lo.segment == hi.segment ? lo.t : 0.0f;
    const float span = hi.distance - lo.distance;
    const float f = span > 0 ? std::clamp((distance - lo.distance) / span, 0.0f, 1.0f) : 1.0f;
    segment = hi.segment;
    t = loT + (hi.t - loT) * f;
}

Vector3 SplineCurve::PointAt(float distance) const {
    if (points_.empty()) return {0, 0, 0};
    if (points_.size() < 2 || distance <= 0) return points_.front();
    if (distance >= Length()) return points_.back();
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    return Evaluate(segment, t);
}

Vector3 SplineCurve::DirectionAt(float distance) const {
    const float length = Length();
    if (length <= 0) return {0, 0, 1};
    const float step = std::min(0.01f, length / 100.0f);
    // The window of two steps slides inward at the ends instead of shrinking. On a path of length
    // 10 the step is 0.01, so at distance 10 the points compared are at 9.98 and 10.
    float a = std::clamp(distance - step, 0.0f, length - 2 * step);
    Vector3 d = PointAt(a + 2 * step) - PointAt(a);
    float l = glm::length(d);
    return l > 0 ? d / l : Vector3{0, 0, 1};
}

// The returned reference is to the cached curve, whose contents change at the next rebuild.
// samplesPerSegment is not compared, so a new value takes effect when something else causes a
// rebuild or Rebuild is called.
const SplineCurve& SplinePath::Curve() {
    const unsigned long version = transform().version();
    if (!built_ || version != builtVersion_ || points != builtFrom_) Rebuild();
    return curve_;
}

void SplinePath::Rebuild() {
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const auto& p : points) world.push_back(transform().TransformPoint(p));
    curve_.Build(std::move(world), samplesPerSegment);
    builtFrom_ = points;
    builtVersion_ = transform().version();
    built_ = true;
}

void SplineFollower::RebuildImmediate() {
    if (auto* path = spline.Get()) path->Rebuild();
}

void SplineFollower::Restart(float distance) {
    distance_ = std::max(distance, 0.0f);
    Place();
}

// A follower without a path counts as being at its end.
bool SplineFollower::AtEnd() const {
    auto* path = spline.Get();
    return !path || distance_ >= path->Length();
}

void SplineFollower::Update() {
    auto* path = spline.Get();
    if (!follow || !path) return;
    const float length = path->Length();
    distance_ = std::min(distance_ + followSpeed * Time::deltaTime(), length);
    // A length summed from samples can sit a rounding error past the distance that should reach it.
    const bool arrived = distance_ >= length - 1e-4f;
    if (arrived) distance_ = length;
    Place();
    if (arrived) {
        // Cleared before the event so that a handler can assign another path, call Restart and set
        // follow again without this line undoing it.
        follow = false;
        EndReached.Invoke();
    }
}

void SplineFollower::Place() {
    auto* path = spline.Get();
    if (!path) return;
    const SplineCurve& curve = path->Curve();
    if (curve.Empty()) return;
    transform().SetPosition(curve.PointAt(distance_));
    if (!applyRotation || curve.Length() <= 0) return;
    // Aim at a point a little ahead; the look-ahead shortens toward the end, then the end's direction holds.
    const float length = curve.Length();
    // With lookAhead 0.5 on a path of length 10, distance 9.8 aims at 10, a chord of 0.2. At the
    // end the chord vanishes, and DirectionAt takes over.
    Vector3 direction = curve.PointAt(std::min(distance_ + std::max(lookAhead, 0.0f), length)) - curve.PointAt(distance_);
    if (glm::length(direction) < 1e-3f) direction = curve.DirectionAt(std::min(distance_, length));
    if (glm::length(direction) > 1e-5f) transform().SetRotation(math::LookRotation(glm::normalize(direction)));
}

}  // namespace engine
