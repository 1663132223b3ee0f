/*
 * Builds the tweens of construction pieces from the tuning in Settings, with the basic moves,
 * scales and jumps taken from BaseAnimations. Larger animations are put together from smaller
 * ones: SegmentAnimation combines the fall and the scale-up, and SegmentJumpScaleAnimation wraps
 * SegmentJump, which gets its shape from JumpFor. The column fall and the ground pieces return
 * nothing to the caller, whereas the other animations hand back their tween or sequence. The jumps
 * change the segment's transform at once, while the sequence is still being built.
 */
#include "game/construction/animations/BuildingAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"
#include "game/animations/PeacesAnimation.h"
#include "game/construction/sections/Segment.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {

using engine::Tweens;

engine::Sequence BuildingAnimations::SegmentAnimation(engine::Transform& segment) {
    engine::Sequence s = Tweens::Sequence();
    s.Join(SegmentFallAnimation(segment));
    // Inserted at a time, not appended: with the default fall and scale of 0.2 each, position 0
    // ends both together, while 0.1 would stretch the sequence to 0.3.
    s.Insert(Settings.FallScaleInsertPosition, SegmentScaleAnimation(segment));
    s.SetTarget(segment);
    return s;
}

engine::Tween BuildingAnimations::SegmentFallAnimation(engine::Transform& segment) {
    return BaseAnimations.MoveDown(segment, Settings.FallAnimationHeight, Settings.FallAnimationDuration,
                                   Settings.FallAnimationEase);
}

engine::Sequence BuildingAnimations::SegmentScaleAnimation(engine::Transform& segment) {
    return BaseAnimations.ScaleUp(segment, Settings.ScaleAnimationInitialCoefficient, Settings.ScaleAnimationDuration,
                                  Settings.ScaleAnimationEase);
}

engine::Sequence BuildingAnimations::WindowScaleAnimation(engine::Transform& segment) {
    return BaseAnimations.ScaleUp(segment, Settings.WindowScaleAnimationInitialCoefficient,
                                  Settings.WindowScaleAnimationDuration, Settings.WindowScaleAnimationEase);
}

engine::Sequence BuildingAnimations::LevelBaseAppearance(engine::Transform& base) {
    return BaseAnimations.ScaleUp(base, Settings.LevelBaseScaleInitialCoefficient, Settings.LevelBaseScaleDuration,
                                  Settings.LevelBaseScaleEase);
}

BuildingAnimations::JumpShape BuildingAnimations::JumpFor(float heightDifference) const {
    const float h = std::abs(heightDifference);
    // With the default settings a difference of 3.5 gives power 4.5 and factor 0.5. The factor
    // stays at 0.3 up to a difference of 2.1 and at 1 from 7 on, while the power keeps growing.
    // The sign does not matter, so jumps up and down are alike.
    return {h + Settings.JumpPower, std::clamp(h / 7.0f, 0.3f, 1.0f)};
}

engine::Sequence BuildingAnimations::SegmentJump(engine::Transform& segment, engine::Transform& processor) {
    const float a = processor.position().y;
    const float b = segment.position().y;
    // The segment's own place is where the jump lands, so it and the height above must be read
    // before the next line moves the segment onto the processor.
    const engine::Vector3 place = segment.position();
    segment.SetPosition(processor.position());
    const JumpShape shape = JumpFor(a - b);
    engine::Sequence s = Tweens::Sequence();
    s.Append(BaseAnimations.Jump(segment, place, shape.power, Settings.JumpNumber,
                                 shape.durationFactor * Settings.JumpDuration, Settings.JumpEase))
        .SetTarget(segment);
    return s;
}

engine::Sequence BuildingAnimations::SegmentJumpScaleAnimation(engine::Transform& segment,
                                                               engine::Transform& processor) {
    // The scale and angles found here become the final ones, so the segment must be at rest in its
    // finished pose when this is called. Both are read before being overwritten with the starting
    // values.
    const engine::Vector3 scale = segment.localScale();
    segment.SetLocalScale(Settings.JumpInitialScale);
    const engine::Vector3 euler = segment.eulerAngles();
    segment.SetRotation(processor.rotation());
    engine::Sequence s = Tweens::Sequence();
    // The jump and the rotation start together, and the appended scaling waits for the longer of
    // the two. It then takes the whole JumpDuration, without the factor from JumpFor.
    s.Join(SegmentJump(segment, processor))
        .Join(Tweens::Rotate(segment, euler, Settings.JumpRotationDuration).SetEase(Settings.JumpRotationEase))
        .Append(BaseAnimations.Scale(segment, scale, Settings.JumpDuration, Settings.ScaleAnimationEase))
        .SetTarget(segment);
    return s;
}

engine::Sequence BuildingAnimations::WindowCompetingAnimation(engine::Transform& section, engine::Vector3 target,
                                                              engine::Ease ease) {
    if (ease == engine::Ease::Unset) ease = Settings.WindowCompletingMovementEase;
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Move(section, target, Settings.WindowCompletingMovementDuration).SetEase(ease)).SetTarget(section);
    return s;
}

void BuildingAnimations::ColumnFallAnimation(engine::Transform& column, const std::vector<Segment*>& segments) {
    // The pieces and the column may be destroyed during the delay, so the lambda holds references
    // it can test instead of plain pointers.
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (auto* s : segments)
        if (s) pieces.emplace_back(&s->gameObject());
    engine::Ref<engine::GameObject> columnRef(&column.gameObject());
    // Copied into locals so that the delayed lambda does not capture this object and does not
    // depend on its lifetime.
    const float height = Settings.ColumnFallAnimationHeight;
    const float half = Settings.ColumnFallAnimationDuration / 2;
    const engine::Ease ease = Settings.ColumnFallAnimationEase;
    engine::Tweens::DelayedCall(
        Settings.ColumnFallAnimationDelay,
        [pieces, columnRef, height, half, ease] {
            for (auto& piece : pieces)
                if (piece) Tweens::Kill(piece->transform(), true);
            if (!columnRef) return;
            engine::Transform& c = columnRef->transform();
            // Read when the delay is over, so a move made in the meantime counts. From a height of
            // 2 the default settings give the targets 2.5 and then 1.5, each reached in 0.1.
            const float y = c.position().y;
            engine::Sequence s = Tweens::Sequence();
            s.Append(Tweens::MoveY(c, y + height, half))
                .Append(Tweens::MoveY(c, y - height, half))
                .SetEase(ease)
                .SetTarget(c);
        },
        true, engine::TweenTarget(column.gameObject()));
}

void BuildingAnimations::GroundPeacesAnimation(engine::Transform& segment, std::function<void()> onComplete) {
    engine::InstantiateOptions options;
    options.parent = &segment;
    options.setPose = true;
    options.position = segment.position();
    engine::GameObject* made = engine::Instantiate(Settings.GroundPeacesAnimation, options);
    auto* peaces = made ? made->GetComponent<PeacesAnimation>() : nullptr;
    // A template that gives no object and one without the component end alike: onComplete runs at
    // once, before this method returns, so a caller waiting for it is not left hanging.
    if (!peaces) {
        if (onComplete) onComplete();
        return;
    }
    engine::Sequence s = peaces->StartAnimation();
    if (onComplete) s.OnComplete(std::move(onComplete));
}

}  // namespace game
