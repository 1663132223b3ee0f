#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class UnitMovement;
class UnitTeleportation;

// The root of a character that walks the level: the player and the worker bots.
class Unit : public engine::Component {
public:
    engine::Ref<game::UnitMovement> UnitMovement;
    engine::Ref<game::UnitTeleportation> UnitTeleportation;

    // Raised with the unit itself as it is destroyed, so lists of units can drop it.
    engine::Event<Unit&> OnDestroyed;

    void Awake() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("UnitMovement", &Unit::UnitMovement).Field("UnitTeleportation", &Unit::UnitTeleportation);
    }
};

// A worker bot's root; bots add nothing of their own to the unit.
class Bot : public Unit {};

}  // namespace game
