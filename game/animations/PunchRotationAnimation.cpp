/*
 * Repeats a punch of rotation and a pause without end, until the component goes or Rotate starts
 * it anew.
 */
#include "game/animations/PunchRotationAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<PunchRotationAnimation> STOREYLINE_UNIQUE_NAME(registration)("PunchRotationAnimation");

using engine::Tweens;

void PunchRotationAnimation::OnEnable() {
    // Must be read before Rotate, while no new punch has turned the object.
    initialRotation = transform().rotation();
    if (rotateOnEnable) Rotate();
}

void PunchRotationAnimation::OnDestroy() {
    // Killed first, so that the loop cannot turn the object again after the reset.
    sequence.Kill();
    transform().SetRotation(initialRotation);
}

void PunchRotationAnimation::Rotate() {
    sequence.Kill();
    sequence = Tweens::Sequence();
    // The pause is drawn once, when the sequence is built, and each loop repeats it: a draw of 9
    // with duration 1 gives a wobble every 10 s.
    sequence.Append(PunchRotation()).AppendInterval(delay()).SetLoops(-1).SetTarget(transform());
}

engine::Tween PunchRotationAnimation::PunchRotation() {
    return Tweens::PunchRotation(transform(), punch, duration, vibrato, elasticity).SetEase(ease);
}

float PunchRotationAnimation::delay() const { return engine::Random::Range(delayRange.x, delayRange.y); }

}  // namespace game
