#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class MovementControlRotation;
class RotateToActivity;
class UnitRotation;

// Lets the first activity that is ready take the facing over from the walking direction.
class MowingControlRotation : public engine::Component {
public:
    void Awake() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("unitRotation", &MowingControlRotation::unitRotation_)
            .Field("movementControlRotation", &MowingControlRotation::movementControlRotation_);
    }

private:
    engine::Ref<UnitRotation> unitRotation_;
    engine::Ref<MovementControlRotation> movementControlRotation_;
    std::vector<engine::Ref<RotateToActivity>> rotateToActivities_;
};

}  // namespace game
