#pragma once

#include "engine/core/Math.h"

#include <string>

namespace game {

// The usual text form of a 2D vector in logs: "(1.00, 2.50)".
std::string VectorText(engine::Vector2 v);

// One step of a drag, in screen pixels. Immutable: every step makes a new record.
class Drag {
public:
    Drag(engine::Vector2 currentPosition, engine::Vector2 previousPosition, engine::Vector2 startPosition)
        : StartPosition(startPosition),
          PreviousPosition(previousPosition),
          CurrentPosition(currentPosition),
          Delta(currentPosition - previousPosition) {}

    // The first record: from the press position to the position that crossed the drag threshold.
    static Drag CreateInitialDrag(engine::Vector2 startPosition, engine::Vector2 currentPosition) {
        return Drag(currentPosition, startPosition, startPosition);
    }
    static Drag UpdateDrag(const Drag& drag, engine::Vector2 currentPosition) {
        return Drag(currentPosition, drag.CurrentPosition, drag.StartPosition);
    }

    engine::Vector2 OverallDelta() const { return CurrentPosition - StartPosition; }
    // Signed degrees, counter-clockwise positive, as seen from point.
    float GetOverallRotation(engine::Vector2 point) const;
    float GetDeltaRotation(engine::Vector2 point) const;
    std::string ToString() const;

    engine::Vector2 StartPosition;
    engine::Vector2 PreviousPosition;
    engine::Vector2 CurrentPosition;
    engine::Vector2 Delta;
};

}  // namespace game
