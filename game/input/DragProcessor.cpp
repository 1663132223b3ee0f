/*
 * Runs a small state machine over the hold and pointer-move actions: a press arms it, a move far
 * enough from the press starts the drag, later moves extend it and the release ends it.
 */
#include "game/input/DragProcessor.h"

namespace game {

DragProcessor::DragProcessor(const CustomInputSettings& settings, InputActions& actions, engine::InputSystem& system)
    : settings_(settings), system_(system) {
    connections_ += actions.Hold().performed.Subscribe([this](const engine::InputCallbackContext&) { Press(); });
    connections_ += actions.Hold().canceled.Subscribe([this](const engine::InputCallbackContext&) { Release(); });
    connections_ += actions.PointerMove().performed.Subscribe(
        [this](const engine::InputCallbackContext& c) { Move(c.ReadVector2()); });
}

void DragProcessor::Press() {
    isHolding_ = true;
    startPosition_ = system_.pointer().position;
}

void DragProcessor::Move(engine::Vector2 position) {
    if (!isHolding_) return;
    if (!isDragStarted_) {
        engine::Vector2 d = position - startPosition_;
        // Comparing squares avoids a square root: with a threshold of 10, a move of (6, 8) gives
        // 100 >= 100 and starts the drag.
        if (glm::dot(d, d) >= settings_.dragThreshold * settings_.dragThreshold) {
            isDragStarted_ = true;
            drag_ = Drag::CreateInitialDrag(startPosition_, position);
            OnDragStart.Invoke(*drag_);
        }
        // The move that crosses the threshold raises only the start event; drag steps begin with
        // the next move.
        return;
    }
    drag_ = Drag::UpdateDrag(*drag_, position);
    OnDrag.Invoke(*drag_);
}

void DragProcessor::Release() {
    if (isDragStarted_ && drag_) {
        // The final record takes the pointer's position at release, so its delta covers any
        // stretch since the last move.
        drag_ = Drag::UpdateDrag(*drag_, system_.pointer().position);
        // The copy lets the state be cleared before the event goes out: listeners get a valid
        // record while drag() is already empty.
        Drag last = *drag_;
        drag_.reset();
        isHolding_ = false;
        isDragStarted_ = false;
        OnDragEnd.Invoke(last);
        return;
    }
    isHolding_ = false;
    isDragStarted_ = false;
}

}  // namespace game
