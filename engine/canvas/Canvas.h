#pragma once

#include "engine/camera/Camera.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline constexpr std::array<std::pair<std::string_view, RenderMode>, 3> kRenderModeNames{{
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
        {"WorldSpace", RenderMode::WorldSpace},
    }};
constexpr std::span<const std::pair<std::string_view, RenderMode>> EnumEntries(RenderMode) { return kRenderModeNames; }

// The root of a tree of canvas elements. A screen-space canvas covers the screen, scaled so that its
// reference width fits; a world-space canvas keeps its own size and hangs on a 3D transform.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution{0, 0};  // zero: one canvas unit is one pixel
    // 0 scales to match the reference width, 1 the reference height, in between blends them.
    float matchWidthOrHeight = 0;
    // World units per canvas unit, for world-space canvases.
    float worldScale = 0.01f;
    // World-space canvases take pointer hits only when this is on, so labels and bars floating over the
    // level never swallow gameplay touches.
    bool worldRaycasts = false;
    // The camera that renders a ScreenSpaceCamera canvas.
    Ref<Camera> worldCamera;

    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    float scaleFactor() const;
    // Size of the root rect in canvas units.
    Vector2 rootSize() const;
    Affine2 rootMatrix() const;

    // World-space canvases: points in the root rect's own space (canvas units around its pivot) to world
    // space and back along a ray. The ray test gives false when the ray runs along the canvas's plane or
    // meets it behind its origin; distance is along the ray, in units of its direction.
    Vector3 CanvasPointToWorld(Vector2 point) const;
    bool RayToCanvasPoint(const Vector3& origin, const Vector3& direction, Vector2& point, float& distance) const;
    // An element's rect in that space.
    Rect CanvasRectOf(const RectTransform& element) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("renderMode", &Canvas::renderMode);
        r.Field("sortingOrder", &Canvas::sortingOrder);
        r.Field("referenceResolution", &Canvas::referenceResolution);
        r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        r.Field("worldScale", &Canvas::worldScale);
        r.Field("worldRaycasts", &Canvas::worldRaycasts);
        r.Field("worldCamera", &Canvas::worldCamera);
    }
};

// Fits its rect to the screen's safe area (inside notches and rounded corners). Sits directly under a
// screen-space canvas.
class SafeArea : public Component {
public:
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

// Alpha, interactivity and raycast blocking for a whole sub-tree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("alpha", &CanvasGroup::alpha);
        r.Field("interactable", &CanvasGroup::interactable);
        r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    // What the groups around an object add up to: alpha multiplied, the flags and-ed, up to the first
    // group that ignores its parents.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const GameObject& object);
};

}  // namespace engine
