#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"

namespace engine {

static const ComponentRegistration<RectTransform> registration("RectTransform");

Vector2 RectTransform::anchoredPosition() const {
    auto p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    auto local = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

RectTransform* RectTransform::parentRect() const {
    auto* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

// A canvas's own rect is the screen (or its fixed size in world space), whatever its anchors say.
static Canvas* CanvasRoot(const RectTransform& rt) {
    auto* c = rt.gameObject().GetComponent<Canvas>();
    return c && !c->isWorldSpace() ? c : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (auto* c = CanvasRoot(*this)) {
        size = c->rootSize();
        return {0, 0, size.x, size.y};
    }
    if (auto* parent = parentRect()) size += (anchorMax - anchorMin) * parent->rect().size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::screenMatrix() const {
    if (auto* c = CanvasRoot(*this)) return c->rootMatrix();
    auto scale3 = transform().localScale();
    Vector2 scale{scale3.x, scale3.y};
    auto* parent = parentRect();
    if (!parent) return Affine2{scale, anchoredPosition()};
    Rect pr = parent->rect();
    Vector2 aMin = pr.min() + anchorMin * pr.size();
    Vector2 aMax = pr.min() + anchorMax * pr.size();
    Vector2 pivotPos = aMin + pivot * (aMax - aMin) + anchoredPosition();
    return parent->screenMatrix() * Affine2{scale, pivotPos};
}

Rect RectTransform::screenRect() const {
    Rect r = rect();
    Affine2 m = screenMatrix();
    Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

}  // namespace engine
