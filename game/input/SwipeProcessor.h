#pragma once

#include "engine/core/Event.h"
#include "game/input/CustomInputSettings.h"
#include "game/input/DragProcessor.h"
#include "game/input/Swipe.h"

namespace game {

// Classifies a quick, long drag by the axis cones it falls in.
class SwipeProcessor {
public:
    SwipeProcessor(const CustomInputSettings& settings, DragProcessor& dragProcessor);

    engine::Event<const Swipe&> OnSwipe;

    // The direction flags of a drag from start to end for a cone cosine; None when it falls between cones.
    static SwipeDirection Classify(engine::Vector2 start, engine::Vector2 end, float coneCosine);

private:
    void DragStarted();
    void DragEnded(const Drag& drag);

    const CustomInputSettings& settings_;
    float swipeAngle_;  // the cosine of the cone's half-width
    float startSwipeTime_ = 0;
    engine::Connections connections_;
};

}  // namespace game
