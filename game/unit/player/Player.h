/*
 * Declares the player's root component, a Unit that also refers to a stack holder.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/unit/movement/Unit.h"

namespace game {

class UnitStackHolder;

// The unit the person playing steers.
class Player : public Unit {
public:
    engine::Ref<game::UnitStackHolder> UnitStackHolder;

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        // Keeps the base unit's references among the reflected fields.
        Unit::Reflect(r);
        r.Field("UnitStackHolder", &Player::UnitStackHolder);
    }
};

}  // namespace game
