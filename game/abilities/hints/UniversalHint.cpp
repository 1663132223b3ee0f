#include "game/abilities/hints/UniversalHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<UniversalHint> STOREYLINE_UNIQUE_NAME(registration)("UniversalHint");

void UniversalHint::SetTarget(engine::GameObject* newTarget, int price) {
    target = engine::Ref<engine::GameObject>(newTarget);
    enabled = true;
    if (auto* disabler = unitHintDisabler.Get()) disabler->SetPrice(price);
}

void UniversalHint::RemoveTarget() {
    if (auto* a = arrow.Get()) a->Hide();
    enabled = false;
}

void UniversalHint::LateUpdate() {
    if (!enabled) return;
    auto* t = target.Get();
    // A target destroyed under the hint ends it, rather than pointing at where it was.
    if (!t) {
        RemoveTarget();
        return;
    }
    PointHintAt(transform(), t->transform().position(), triggerDistance, arrow.Get());
}

}  // namespace game
