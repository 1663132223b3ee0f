/*
 * Scales the sign to nothing and has the activator switch its objects off once that tween
 * completes.
 */
#include "game/construction/props/SignForSale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<SignForSale> STOREYLINE_UNIQUE_NAME(registration)("SignForSale");

void SignForSale::DeActivate() {
    // Ends a shrink still running, so a repeated call does not leave two tweens on one scale.
    shrink_.Kill();
    shrink_ = engine::Tweens::Scale(gameObject().transform(), 0.0f, ShrinkDuration).OnComplete([this] {
        if (auto* activator = objectsActivator.Get()) activator->DeActivate();
    });
}

}  // namespace game
