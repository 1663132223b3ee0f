/*
 * Turns drags from the input provider into steering events. A press stores the origin in
 * StartPosition, each move updates Position and raises OnDrag, and a release or Disable raises
 * OnEnd. Direction and the published vector are both derived from those two points.
 */
#include "game/input/Joystick.h"

#include "engine/core/Log.h"

namespace game {

engine::Vector2 Joystick::Direction() const {
    if (Distance() <= Threshold) return {0, 0};
    engine::Vector2 offset = Position - StartPosition;
    float length = glm::length(offset);
    return length > 1e-5f ? offset / length : engine::Vector2(0, 0);
}

void Joystick::Enable() {
    // With live connections a second Enable returns early; otherwise each drag would be handled
    // twice.
    if (!InputProvider_ || connections_.Size() > 0) return;
    connections_ += InputProvider_->OnDragStart().Subscribe([this](const Drag& d) { OnDragStart(d); });
    connections_ += InputProvider_->OnDrag().Subscribe([this](const Drag& d) { ProcessDrag(d); });
    connections_ += InputProvider_->OnDragEnd().Subscribe([this](const Drag& d) { OnDragEnd(d); });
}

void Joystick::Disable() {
    // OnEnd must be raised before the connections go, because the provider's own drag end can no
    // longer arrive afterwards.
    if (isDragging_) EndDrag();
    connections_.Clear();
}

void Joystick::OnDragStart(const Drag& drag) {
    isDragging_ = true;
    StartPosition = drag.StartPosition;
    Position = drag.StartPosition;
    OnStart.Invoke();
}

void Joystick::ProcessDrag(const Drag& drag) {
    engine::Vector2 offset = drag.CurrentPosition - StartPosition;
    // With Size 100, an offset of (300, 400) has length 500 and becomes (60, 80).
    if (glm::dot(offset, offset) > Size * Size) offset = glm::length(offset) > 0 ? offset / glm::length(offset) * Size : offset;
    Position = StartPosition + offset;
    if (OnDrag.ListenerCount() == 0) return;
    // Size stays 0 until the joystick view has started; steering by it would divide by zero.
    if (Size <= 0) {
        if (!reportedBadSize_) {
            reportedBadSize_ = true;
            engine::Log::Error("Joystick: Size is {0}; the joystick view must set a positive size", Size);
        }
        OnDrag.Invoke({0, 0});
        return;
    }
    // With Size 100 and Threshold 10, an offset of (30, 40) gives (0.6, 0.8) * 50 / 100 = (0.3,
    // 0.4).
    OnDrag.Invoke(Direction() * Distance() / Size);
}

void Joystick::EndDrag() {
    isDragging_ = false;
    OnEnd.Invoke();
}

}  // namespace game
