/*
 * Passes each of the flat resident's actions on to one linked component. Nothing here enforces an
 * order between the actions, so the caller times them, and an unset link makes its action do
 * nothing rather than fail.
 */
#include "game/residents/resident/FlatResident.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/animations/ScaleAnimation.h"
#include "game/rewards/droppers/KeysDropper.h"
#include "game/residents/resident/ResidentEmotions.h"

namespace game {

static const engine::ComponentRegistration<FlatResident> STOREYLINE_UNIQUE_NAME(registration)("FlatResident");

engine::Sequence FlatResident::Appear() {
    if (auto* s = scaleAnimation.Get()) return s->ScaleFromZero();
    return engine::Tweens::Sequence();
}

void FlatResident::ShowEmotion() {
    if (auto* e = residentEmotions.Get()) e->CreateEmotion(EmotionType::Positive);
}

void FlatResident::GiveKeys() {
    if (auto* k = keysDropper.Get()) k->Drop();
}

}  // namespace game
