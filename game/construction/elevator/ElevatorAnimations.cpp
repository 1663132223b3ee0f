/*
 * Builds the shaft's scaling sequences from BaseAnimations with the durations and eases in
 * ElevatorSettings. The sequence is returned so that the caller can attach what follows its end,
 * such as enabling zones or switching the elevator off.
 */
#include "game/construction/elevator/ElevatorAnimations.h"

#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"
#include "game/construction/elevator/ElevatorSettings.h"

namespace game {

engine::Sequence ElevatorAnimations::LevelScaleUp(engine::Transform& level) {
    return BaseAnimations_.ScaleUp(level, 0.5f, Settings.ElevatorLevelScaleAnimationDuration,
                                   Settings.ElevatorLevelScaleAnimationEase);
}

engine::Sequence ElevatorAnimations::ElevatorScaleDown(engine::Transform& elevator) {
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(BaseAnimations_.Scale(elevator, 0.0f, Settings.ElevatorScaleDuration, Settings.ElevatorScaleEase));
    return sequence;
}

}  // namespace game
