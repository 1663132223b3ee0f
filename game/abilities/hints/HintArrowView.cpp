/*
 * Animates a hint's arrow in and out and, in PointHintAt, decides whether it shows and which way
 * the hint faces.
 */
#include "game/abilities/hints/HintArrowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "game/animations/ScaleAnimation.h"

namespace game {

static const engine::ComponentRegistration<HintArrowView> STOREYLINE_UNIQUE_NAME(registration)("HintArrowView");

void HintArrowView::Show() {
    // PointHintAt calls this every frame the target is far enough away, so without the check the
    // pop-in would be started again each time.
    if (shown) return;
    shown = true;
    gameObject().SetActive(true);
    if (auto* animation = scaleAnimation.Get()) animation->ScaleFromZero();
}

void HintArrowView::Hide() {
    if (!shown) return;
    shown = false;
    if (auto* animation = scaleAnimation.Get()) animation->ScaleToZero();
}

void PointHintAt(engine::Transform& hint, const engine::Vector3& target, float triggerDistance, HintArrowView* arrow) {
    const engine::Vector3 from = hint.position();
    if (arrow) {
        if (glm::length(target - from) >= triggerDistance)
            arrow->Show();
        else
            arrow->Hide();
    }
    // Distance counts height but facing does not: from the origin, a target at (3, 4, 0) is 5 away
    // and faced along (1, 0, 0).
    engine::Vector3 flat = target - from;
    flat.y = 0;
    // Straight above or below the target there is no way to face.
    if (glm::length(flat) > 1e-5f) hint.SetRotation(engine::math::LookRotation(glm::normalize(flat)));
}

}  // namespace game
