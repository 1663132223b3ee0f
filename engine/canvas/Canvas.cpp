/*
 * Sizes canvases and converts between canvas units, pixels and world space, and holds the
 * safe-area and group logic for the elements below them. Screen-space canvases take the screen
 * size from the world's CanvasSystem and derive the scale, root size and root matrix from it;
 * world-space ones use their own rect and transform with a scale of 1. SafeArea rewrites its rect
 * from the same service, and CanvasGroup gathers its effect on demand by walking up the parents.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

static const ComponentRegistration<Canvas> STOREYLINE_UNIQUE_NAME(canvasRegistration)("Canvas");
static const ComponentRegistration<SafeArea> STOREYLINE_UNIQUE_NAME(safeAreaRegistration)("SafeArea");
static const ComponentRegistration<CanvasGroup> STOREYLINE_UNIQUE_NAME(groupRegistration)("CanvasGroup");

// A reference of 960x1080 on a 1920x1080 screen gives factors of 2 and 1; matching width yields 2,
// matching halfway about 1.41. Factors that are not positive return early because they have no
// logarithm.
float Canvas::scaleFactor() const {
    if (isWorldSpace() || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    Vector2 screen = gameObject().world().Service<CanvasSystem>().screenSize();
    float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    if (w <= 0 || h <= 0) return 1;
    float t = math::Clamp01(matchWidthOrHeight);
    // Blend in log space, so matching halfway is the geometric mean of the two factors.
    return std::exp2(math::Lerp(std::log2(w), std::log2(h), t));
}

Vector2 Canvas::rootSize() const {
    if (isWorldSpace()) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vector2{100, 100};
    }
    // Dividing by the scale turns pixels into canvas units: 1920x1080 at scale 2 is a root of
    // 960x540.
    return gameObject().world().Service<CanvasSystem>().screenSize() / scaleFactor();
}

Affine2 Canvas::rootMatrix() const {
    float s = scaleFactor();
    return Affine2{{s, s}, {0, 0}};
}

Vector3 Canvas::CanvasPointToWorld(Vector2 point) const {
    // At a worldScale of 0.01, 100 canvas units make one unit in the transform's local space,
    // before its own scale applies.
    return transform().TransformPoint({point.x * worldScale, point.y * worldScale, 0});
}

bool Canvas::RayToCanvasPoint(const Vector3& origin, const Vector3& direction, Vector2& point, float& distance) const {
    if (worldScale == 0) return false;
    Matrix4 toLocal = transform().worldToLocalMatrix();
    // The w of 0 keeps translation out of the direction. It is not normalized here, so t means the
    // same along the local ray as along the caller's.
    Vector3 o = Vector3(toLocal * Vector4(origin, 1)), d = Vector3(toLocal * Vector4(direction, 0));
    if (std::abs(d.z) < 1e-8f) return false;
    // The canvas lies in the local plane z = 0: from z = -5 with a z step of 2, the ray meets it
    // at t = 2.5. point and distance are written only on a hit.
    float t = -o.z / d.z;
    if (t < 0) return false;
    Vector3 hit = o + d * t;
    point = Vector2{hit.x, hit.y} / worldScale;
    distance = t;
    return true;
}

Rect Canvas::CanvasRectOf(const RectTransform& element) const {
    Rect r = element.screenRect();
    auto* root = gameObject().GetComponent<RectTransform>();
    if (!isWorldSpace() || !root) return r;
    // A world-space root places itself by its transform, which the world matrix already holds.
    Affine2 m = root->screenMatrix();
    Vector2 a = m.Inverse(r.min()), b = m.Inverse(r.max());
    // Sorted again because a negative scale in the matrix would swap the corners.
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void Canvas::OnEnable() { gameObject().world().Service<CanvasSystem>().Add(*this); }
void Canvas::OnDisable() { gameObject().world().Service<CanvasSystem>().Remove(*this); }

// Runs again in every LateUpdate, so the rect follows changes of the screen or safe area, and
// values set on it elsewhere are overwritten.
void SafeArea::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    auto& canvases = gameObject().world().Service<CanvasSystem>();
    Vector2 screen = canvases.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    Rect safe = canvases.safeArea();
    // Anchors are fractions of the screen: a safe area from y = 100 to 1900 on a height of 2000
    // gives 0.05 and 0.95. The zero sizeDelta then makes the rect match them exactly.
    rt->anchorMin = safe.min() / screen;
    rt->anchorMax = safe.max() / screen;
    rt->sizeDelta = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({0, 0});
}

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    Effect e;
    // Starts at the object itself, so its own groups count. Alphas of 0.5 on child and parent give
    // 0.25.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not stop the
            // walk either.
            if (!g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Checked after the group's own values are applied, so it still counts itself and cuts
            // off only what would come after it.
            if (g->ignoreParentGroups) return e;
        }
    }
    return e;
}

}  // namespace engine
