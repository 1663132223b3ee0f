/*
 * Holds one target to point at while enabled, and passes its price on so that the disabler's
 * object stays off while the player cannot afford it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/abilities/hints/HintArrowView.h"
#include "game/abilities/hints/UnitHintDisabler.h"

namespace game {

// The player's own arrow: points wherever the tutorial sends the player next.
class UniversalHint : public engine::Component {
public:
    void SetTarget(engine::GameObject* target, int price);
    void RemoveTarget();
    bool Enabled() const { return enabled; }
    engine::GameObject* Target() const { return target.Get(); }
    void LateUpdate() override;

    engine::Ref<UnitHintDisabler> unitHintDisabler;
    engine::Ref<HintArrowView> arrow;
    float triggerDistance = 1.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("unitHintDisabler", &UniversalHint::unitHintDisabler)
            .Field("arrow", &UniversalHint::arrow)
            .Field("triggerDistance", &UniversalHint::triggerDistance);
    }

private:
    bool enabled = false;
    // RemoveTarget() clears enabled but leaves this set, so Target() may still answer with the old
    // object; Enabled() tells whether it counts.
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
