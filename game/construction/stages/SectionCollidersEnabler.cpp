/*
 * Holds a list of colliders off until the section on the same object completes. Awake finds the
 * section and, if the list is empty, fills it; Start sets the first state and waits for
 * completion, after which a delayed call switches the colliders on. Without a section the
 * colliders are left as they are.
 */
#include "game/construction/stages/SectionCollidersEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/construction/sections/ISection.h"

namespace game {

static const engine::ComponentRegistration<SectionCollidersEnabler> STOREYLINE_UNIQUE_NAME(registration)("SectionCollidersEnabler");

void SectionCollidersEnabler::Awake() {
    section_ = gameObject().GetComponent<ISection>();
    if (!colliders.empty()) return;
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (&c->gameObject() != &gameObject()) colliders.emplace_back(c);
}

void SectionCollidersEnabler::Start() {
    if (!section_) return;
    if (section_->Completed()) {
        SetEnabled(true);
        return;
    }
    SetEnabled(false);
    connections_ += section_->OnCompleted().Subscribe([this] {
        // Completion can be reported more than once, and each report restarts the wait: with a
        // delay of 1.5, reports at 0 and 1 seconds enable the colliders at 2.5.
        delayed_.Kill();
        // The call's target is this component, so a section destroyed before it runs cancels it.
        delayed_ = engine::Tweens::DelayedCall(
            delayBeforeEnabling, [this] { SetEnabled(true); }, false,
            engine::TweenTarget(static_cast<const engine::Component&>(*this)));
    });
}

void SectionCollidersEnabler::OnDestroy() {
    connections_.Clear();
    delayed_.Kill();
}

void SectionCollidersEnabler::SetEnabled(bool enabled) {
    for (auto& c : colliders)
        if (c) c->SetEnabled(enabled);
}

}  // namespace game
