#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class World;

// The canvases of one world: the screen they cover, and the pointer hits that reach them before
// gameplay input does. world.Service<CanvasSystem>().
class CanvasSystem {
public:
    explicit CanvasSystem(World& world);

    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size);
    // Defaults to the whole screen.
    Rect safeArea() const { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, screenSize_.x, screenSize_.y}; }
    void SetSafeArea(Rect area) { safeArea_ = area; }

    // Screen-space canvases in draw order (lowest sorting order first, then enabling order).
    std::vector<Canvas*> canvases() const;
    std::vector<Canvas*> worldCanvases() const;

    // The camera's ray through a screen point, for hits on world-space canvases; the renderer sets it
    // from the main camera (tests may set their own). Without it world-space canvases take no hits.
    struct ScreenRay {
        Vector3 origin;
        Vector3 direction;
    };
    using ScreenRayFunction = std::function<std::optional<ScreenRay>(Vector2 screenPoint)>;
    void SetScreenRay(ScreenRayFunction function) { screenRay_ = std::move(function); }

    // The topmost graphic that takes a hit at a point (canvas pixels, y up), or null: screen-space
    // canvases first, then the nearest world-space canvas that takes hits.
    Graphic* Raycast(Vector2 point) const;
    bool IsPointerOverUI(Vector2 point) const { return Raycast(point) != nullptr || OpenDropdownAt(point); }

    // Pointer events, as the platform or a test sends them. Each returns whether the canvas took the
    // pointer; a pointer the canvas took on its press stays with the canvas until it is released.
    bool PointerDown(int pointerId, Vector2 point);
    bool PointerMove(int pointerId, Vector2 point);
    bool PointerUp(int pointerId, Vector2 point);
    bool OwnsPointer(int pointerId) const { return presses_.count(pointerId) != 0; }
    // Press and release at one point.
    bool Tap(Vector2 point) {
        bool taken = PointerDown(0, point);
        PointerUp(0, point);
        return taken;
    }
    // Drops every press without clicks (focus loss, input reset).
    void CancelPointers();

    // Typed text and editing keys go to the focused input field.
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();
    InputField* focusedField() const { return focused_.Get(); }
    // Ends the edit of the field focused before.
    void SetFocus(InputField* field);

    // Used by Canvas.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Press {
        Ref<Component> handler;
        Vector2 pressPosition;
    };
    Dropdown* OpenDropdownAt(Vector2 point) const;

    World& world_;
    Vector2 screenSize_{540, 960};
    Rect safeArea_{};
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Press> presses_;
    Ref<InputField> focused_;
    ScreenRayFunction screenRay_;
};

// The first pointer handler on the graphic's object or above it.
IPointerHandler* FindPointerHandler(GameObject& object, Component** asComponent = nullptr);

}  // namespace engine
