#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

static const ComponentRegistration<TrailRenderer> STOREYLINE_UNIQUE_NAME(registration)("TrailRenderer");

// A pooled object switched on somewhere new must not draw a streak from where it was switched off.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    float now = gameObject().world().time();
    while (!points_.empty() && now - points_.front().time >= time) points_.pop_front();
    if (!emitting) return;
    Vector3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

}  // namespace engine
