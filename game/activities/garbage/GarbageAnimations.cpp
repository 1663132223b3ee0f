/*
 * Builds a bag's flight as one sequence out of a jump and a shrink, with the numbers taken from
 * the settings.
 */
#include "game/activities/garbage/GarbageAnimations.h"

#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"

namespace game {

engine::Sequence GarbageAnimations::JumpToCar(engine::Transform& bag, engine::Transform& target,
                                              std::function<void()> onComplete) {
    engine::Sequence s = engine::Tweens::Sequence();
    // Insert places the shrink at a time counted from the sequence's start, not after the jump.
    // With the defaults the jump ends at 0.6 s and the shrink runs from 0.5 to 0.8 s, so
    // onComplete comes at 0.8 s.
    s.Append(Jump(bag, target)).Insert(Settings.ScaleInsert, Scale(bag));
    if (onComplete) s.OnComplete(std::move(onComplete));
    return s;
}

engine::Tween GarbageAnimations::Jump(engine::Transform& bag, engine::Transform& target) {
    return BaseAnimations_.Jump(bag, target, Settings.JumpPower, Settings.JumpNumber, Settings.JumpDuration,
                                Settings.JumpEase);
}

engine::Tween GarbageAnimations::Scale(engine::Transform& bag) {
    return BaseAnimations_.Scale(bag, Settings.ScaleTarget, Settings.ScaleDuration, Settings.ScaleEase);
}

}  // namespace game
