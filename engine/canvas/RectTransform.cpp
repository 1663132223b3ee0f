/*
 * Computes where a canvas element lies, from its anchors, pivot, sizeDelta and local transform.
 * Sizes and positions are resolved recursively through parentRect until a screen-space canvas or
 * an element without a parent rect ends the chain. Nothing is cached, so a changed field shows in
 * the next query. Two paths lead to the screen: screenMatrix and screenRect leave rotation out,
 * while screenCorners applies it.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

static const ComponentRegistration<RectTransform> STOREYLINE_UNIQUE_NAME(registration)("RectTransform");

Vector2 RectTransform::anchoredPosition() const {
    auto p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    auto local = transform().localPosition();
    // z is kept, since only x and y belong to the layout.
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
    // Only the direct parent counts. A plain object in between ends the chain, and the element is
    // then laid out without anchors.
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

// A canvas's own rect is the screen (or its fixed size in world space), whatever its anchors say.
static Canvas* CanvasRoot(const RectTransform& rt) {
    auto* c = rt.gameObject().GetComponent<Canvas>();
    // A world-space canvas gives null here, so it is laid out like an ordinary element.
    return c && !c->isWorldSpace() ? c : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (auto* c = CanvasRoot(*this)) {
        size = c->rootSize();
        return {0, 0, size.x, size.y};
    }
    // Anchors that are apart add a share of the parent's size: anchors 0 to 1 in a parent 200 wide
    // with a sizeDelta of -20 give a width of 180. With a pivot of 0.5, x then starts at -90.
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
    // The pivot sits at its own fraction of the span between the anchors, shifted by the anchored
    // position. In a parent running from -100 to 100, anchors 0 to 1 and pivot 0.5 put it at 0
    // plus the shift.
    Vector2 pivotPos = aMin + pivot * (aMax - aMin) + anchoredPosition();
    return parent->screenMatrix() * Affine2{scale, pivotPos};
}

// The turn about z of a local rotation, in radians (counter-clockwise, y up).
static float TurnOf(const Transform& t) {
    Vector3 x = t.localRotation() * Vector3{1, 0, 0};
    return std::atan2(x.y, x.x);
}

bool RectTransform::turned() const {
    // The tolerance ignores rounding noise in the rotation. A screen-space canvas ends the walk,
    // so its own rotation is not counted.
    for (const RectTransform* rt = this; rt && !CanvasRoot(*rt); rt = rt->parentRect())
        if (std::abs(TurnOf(rt->transform())) > 1e-5f) return true;
    return false;
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    Rect r = rect();
    std::array<Vector2, 4> p{r.min(), Vector2{r.x + r.width, r.y}, r.max(), Vector2{r.x, r.y + r.height}};
    // Up the parents: scale, turn about the pivot, then place the pivot in the parent's space.
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) {
        if (CanvasRoot(*rt)) {
            for (auto& q : p) q = rt->screenMatrix().Apply(q);
            break;
        }
        auto scale3 = rt->transform().localScale();
        float turn = TurnOf(rt->transform()), c = std::cos(turn), sn = std::sin(turn);
        Vector2 pivotPos = rt->anchoredPosition();
        if (auto* parent = rt->parentRect()) {
            Rect pr = parent->rect();
            Vector2 aMin = pr.min() + rt->anchorMin * pr.size(), aMax = pr.min() + rt->anchorMax * pr.size();
            pivotPos += aMin + rt->pivot * (aMax - aMin);
        }
        for (auto& q : p) {
            Vector2 v{q.x * scale3.x, q.y * scale3.y};
            // Counter-clockwise turn: at 90 degrees the point (50, 0) becomes (0, 50) before the
            // pivot position is added.
            q = pivotPos + Vector2{v.x * c - v.y * sn, v.x * sn + v.y * c};
        }
    }
    return p;
}

Rect RectTransform::screenRect() const {
    Rect r = rect();
    Affine2 m = screenMatrix();
    Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
    // A negative scale swaps the corners, so they are put back in order per axis. Contains would
    // fail on a negative width.
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

}  // namespace engine
