/*
 * Times each drag from its start event and, at its end, raises OnSwipe if the drag was short in
 * time, long enough in distance and inside a direction cone.
 */
#include "game/input/SwipeProcessor.h"

#include "engine/core/Time.h"

#include <cmath>

namespace game {

// The angle is turned into a cosine once, so 60 degrees becomes 0.5 and later changes to it have
// no effect. The other limits are read through settings_ at each drag end, so settings must
// outlive this object.
SwipeProcessor::SwipeProcessor(const CustomInputSettings& settings, DragProcessor& dragProcessor)
    : settings_(settings), swipeAngle_(std::cos(settings.swipeAngle * 0.017453292f)) {
    connections_ += dragProcessor.OnDragStart.Subscribe([this](const Drag&) { DragStarted(); });
    connections_ += dragProcessor.OnDragEnd.Subscribe([this](const Drag& d) { DragEnded(d); });
}

void SwipeProcessor::DragStarted() { startSwipeTime_ = engine::Time::time(); }

SwipeDirection SwipeProcessor::Classify(engine::Vector2 start, engine::Vector2 end, float coneCosine) {
    engine::Vector2 d = end - start;
    float length = glm::length(d);
    d = length > 1e-5f ? d / length : engine::Vector2(0, 0);
    int bits = 0;
    // The axes are tested separately, so both can match: a 45 degree drag has components of 0.707,
    // giving UpRight at cosine 0.5 but None at 0.8.
    if (d.x >= coneCosine)
        bits |= static_cast<int>(SwipeDirection::Right);
    else if (d.x <= -coneCosine)
        bits |= static_cast<int>(SwipeDirection::Left);
    if (d.y >= coneCosine)
        bits |= static_cast<int>(SwipeDirection::Up);
    else if (d.y <= -coneCosine)
        bits |= static_cast<int>(SwipeDirection::Down);
    return static_cast<SwipeDirection>(bits);
}

void SwipeProcessor::DragEnded(const Drag& drag) {
    if (engine::Time::time() - startSwipeTime_ > settings_.maxSwipeTime) return;
    engine::Vector2 d = drag.CurrentPosition - drag.StartPosition;
    if (glm::dot(d, d) < settings_.swipeThreshold * settings_.swipeThreshold) return;
    SwipeDirection direction = Classify(drag.StartPosition, drag.CurrentPosition, swipeAngle_);
    if (direction == SwipeDirection::None) return;
    OnSwipe.Invoke(Swipe{direction});
}

}  // namespace game
