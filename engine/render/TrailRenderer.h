#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <deque>

namespace engine {

// A ribbon left behind a moving object: it records where the transform has been and drops what is older
// than `time`, narrowing and fading from the head to the tail.
class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 position;
        float time;  // world time it was recorded
    };

    float time = 0.5f;  // seconds a point stays
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Drops every recorded point (before moving an object far, so no streak joins the two places).
    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Head first: the points to draw with their age as a fraction of `time`.
    float AgeOf(const Point& p, float now) const { return time > 0 ? math::Clamp01((now - p.time) / time) : 1; }

    void OnEnable() override;
    void LateUpdate() override;

    void SetEmitting(bool value) { emitting = value; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &TrailRenderer::time);
        r.Field("startWidth", &TrailRenderer::startWidth);
        r.Field("endWidth", &TrailRenderer::endWidth);
        r.Field("startColor", &TrailRenderer::startColor);
        r.Field("endColor", &TrailRenderer::endColor);
        r.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
        r.Field("emitting", &TrailRenderer::emitting);
        r.Method("Clear", &TrailRenderer::Clear);
        r.Method("SetEmitting", &TrailRenderer::SetEmitting);
    }

private:
    std::deque<Point> points_;  // newest at the back
};

}  // namespace engine
