/*
 * Digs a piece when its collider enters this object's trigger, then passes its DigType to OnDig.
 * Colliders without a BaseShovelDiggable on their own object are ignored.
 */
#include "game/abilities/building/UnitDigShovel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/construction/digging/BaseShovelDiggable.h"

namespace game {

static const engine::ComponentRegistration<UnitDigShovel> STOREYLINE_UNIQUE_NAME(registration)("UnitDigShovel");

void UnitDigShovel::OnTriggerEnter(engine::Collider& other) {
    auto* piece = other.gameObject().GetComponent<BaseShovelDiggable>();
    if (!piece) return;
    piece->Dig(transform());
    OnDig.Invoke(piece->DigType);
}

}  // namespace game
