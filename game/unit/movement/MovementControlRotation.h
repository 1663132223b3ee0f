/*
 * Declares a per-frame link from UnitMovement to UnitRotation, with a public switch that
 * MowingControlRotation clears to take over the facing.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UnitMovement;
class UnitRotation;

// Faces the unit where it walks.
class MovementControlRotation : public engine::Component {
public:
    bool Enabled = true;

    void Awake() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Enabled", &MovementControlRotation::Enabled)
            .Field("unitMovement", &MovementControlRotation::unitMovement_)
            .Field("unitRotation", &MovementControlRotation::unitRotation_);
    }

private:
    // Either reference may be left unset in a template: Awake then looks it up in the parents.
    engine::Ref<UnitMovement> unitMovement_;
    engine::Ref<UnitRotation> unitRotation_;
};

}  // namespace game
