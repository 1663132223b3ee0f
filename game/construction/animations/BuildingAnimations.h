#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/construction/animations/BuildingAnimationsSettings.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BaseAnimations;
class Segment;

// The tweens of built segments, windows, columns, floor bases and ground pieces.
class BuildingAnimations {
public:
    BuildingAnimations(const BuildingAnimationsSettings& settings, game::BaseAnimations& baseAnimations)
        : Settings(settings), BaseAnimations(baseAnimations) {}

    // The fall joined with the scale-up.
    engine::Sequence SegmentAnimation(engine::Transform& segment);
    engine::Tween SegmentFallAnimation(engine::Transform& segment);
    engine::Sequence SegmentScaleAnimation(engine::Transform& segment);
    engine::Sequence WindowScaleAnimation(engine::Transform& segment);
    engine::Sequence SegmentJumpScaleAnimation(engine::Transform& segment, engine::Transform& processor);
    // From the processor back to the segment's place: higher and longer the further apart they are.
    engine::Sequence SegmentJump(engine::Transform& segment, engine::Transform& processor);
    // Unset takes the settings' easing.
    engine::Sequence WindowCompetingAnimation(engine::Transform& section, engine::Vector3 target, engine::Ease ease);
    // After a real-time delay: the segments' tweens jump to their end, then the column hops and lands.
    void ColumnFallAnimation(engine::Transform& column, const std::vector<Segment*>& segments);
    engine::Sequence LevelBaseAppearance(engine::Transform& base);
    void GroundPeacesAnimation(engine::Transform& segment, std::function<void()> onComplete);

    // The jump from a height difference h: its power and the share of JumpDuration it lasts.
    struct JumpShape {
        float power;
        float durationFactor;
    };
    JumpShape JumpFor(float heightDifference) const;

    const BuildingAnimationsSettings& Settings;
    game::BaseAnimations& BaseAnimations;
};

}  // namespace game
