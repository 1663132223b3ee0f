#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/input/Drag.h"
#include "game/input/Swipe.h"

namespace game {

// The one way gameplay reads the pointer: taps, presses, moves, drags and swipes in screen pixels.
class IInputProvider {
public:
    virtual ~IInputProvider() = default;
    virtual engine::Event<engine::Vector2>& OnTap() = 0;
    virtual engine::Event<engine::Vector2>& OnPointerDown() = 0;
    virtual engine::Event<engine::Vector2>& OnPointerMove() = 0;
    virtual engine::Event<engine::Vector2>& OnPointerUp() = 0;
    virtual engine::Event<const Drag&>& OnDrag() = 0;
    virtual engine::Event<const Drag&>& OnDragEnd() = 0;
    virtual engine::Event<const Swipe&>& OnSwipe() = 0;
    virtual engine::Vector2 PointerPosition() const = 0;
    virtual void Enable() = 0;
    // No event fires while disabled; a press held at this moment ends here (pointer up, drag end).
    virtual void Disable() = 0;
    virtual engine::Event<const Drag&>& OnDragStart() = 0;
};

// Counts the reasons to block input, so that overlapping ones cannot switch it back on too early.
class IInputDisableRegistry {
public:
    virtual ~IInputDisableRegistry() = default;
    virtual void RegisterEnable() = 0;
    virtual void RegisterDisable() = 0;
};

}  // namespace game
