/*
 * Measures how far a drag has turned around a point and formats drag records and vectors as text.
 * Both rotation methods share one signed-angle helper and differ only in the position they start
 * from.
 */
#include "game/input/Drag.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

std::string VectorText(engine::Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

namespace {
float SignedAngle(engine::Vector2 a, engine::Vector2 b) {
    float root = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A point that coincides with either position gives a zero-length vector without a direction;
    // the answer is then 0 instead of a division by zero.
    if (root < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. From (1, 0)
    // to (0, 1) the cosine is 0 and the angle 90; the cross product below is 1, so the sign stays
    // positive.
    float angle = std::acos(std::clamp(glm::dot(a, b) / root, -1.0f, 1.0f)) * 57.29578f;
    return a.x * b.y - a.y * b.x >= 0 ? angle : -angle;
}
}  // namespace

float Drag::GetOverallRotation(engine::Vector2 point) const {
    return SignedAngle(StartPosition - point, CurrentPosition - point);
}

float Drag::GetDeltaRotation(engine::Vector2 point) const {
    return SignedAngle(PreviousPosition - point, CurrentPosition - point);
}

std::string Drag::ToString() const {
    return "(DragInfo) start position: " + VectorText(StartPosition) + ", " +
           "previous position: " + VectorText(PreviousPosition) + ", " +
           "current position: " + VectorText(CurrentPosition) + ", " + "delta: " + VectorText(Delta) + ", " +
           "overall delta: " + VectorText(OverallDelta());
}

}  // namespace game
