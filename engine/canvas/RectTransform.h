#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>

namespace engine {

class Canvas;

// An axis-aligned rectangle in canvas pixels; y grows upwards, origin at the bottom-left of the screen.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static Rect FromMinMax(Vector2 a, Vector2 b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
};

// Scale then offset: all the canvas needs to place rects on screen (rotation is not hit-tested).
struct Affine2 {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    Vector2 Apply(Vector2 p) const { return p * scale + offset; }
    Affine2 operator*(const Affine2& child) const { return {scale * child.scale, scale * child.offset + offset}; }
    Vector2 Inverse(Vector2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
    }
};

// Layout of one canvas element inside its parent's rect. The anchored position is the transform's local
// x/y, so position tweens move the element; local scale scales around the pivot.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Fills the parent, with no margins.
    void Stretch();

    // The rect in this element's own space, relative to its pivot.
    Rect rect() const;
    // Maps this element's own space to canvas pixels.
    Affine2 screenMatrix() const;
    Rect screenRect() const;
    // The rect's corners in canvas pixels (bottom-left, bottom-right, top-right, top-left), turned by its
    // own and its parents' rotations about the screen's axis: what is drawn. Hit tests keep the upright
    // screenRect.
    std::array<Vector2, 4> screenCorners() const;
    // Whether it or a parent is turned about the screen's axis.
    bool turned() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }

    RectTransform* parentRect() const;
    Canvas* canvas() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("anchorMin", &RectTransform::anchorMin);
        r.Field("anchorMax", &RectTransform::anchorMax);
        r.Field("pivot", &RectTransform::pivot);
        r.Field("sizeDelta", &RectTransform::sizeDelta);
    }
};

}  // namespace engine
