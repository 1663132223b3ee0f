/*
 * Declares the gesture tracker that sits between the input actions and the drag listeners. It
 * publishes three events and exposes its state; the drag record is set just before the start event
 * and emptied just before the end event.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/input/CustomInputSettings.h"
#include "game/input/Drag.h"
#include "game/input/InputActions.h"

#include <optional>

namespace game {

// Turns press, move and release into drag start, drag steps and drag end.
class DragProcessor {
public:
    DragProcessor(const CustomInputSettings& settings, InputActions& actions, engine::InputSystem& system);

    engine::Event<const Drag&> OnDragStart;
    engine::Event<const Drag&> OnDrag;
    engine::Event<const Drag&> OnDragEnd;

    bool isHolding() const { return isHolding_; }
    bool isDragStarted() const { return isDragStarted_; }
    const std::optional<Drag>& drag() const { return drag_; }

private:
    void Press();
    void Move(engine::Vector2 position);
    void Release();

    // Kept by reference, so the settings and the input system must outlive this object; the drag
    // threshold is read afresh at each move.
    const CustomInputSettings& settings_;
    engine::InputSystem& system_;
    std::optional<Drag> drag_;
    engine::Vector2 startPosition_{0, 0};
    bool isHolding_ = false;
    bool isDragStarted_ = false;
    // The handlers capture this. Declared last, the connections are destroyed first, before the
    // state the handlers touch.
    engine::Connections connections_;
};

}  // namespace game
