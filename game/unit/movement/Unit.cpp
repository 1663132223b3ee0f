#include "game/unit/movement/Unit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitTeleportation.h"

namespace game {

static const engine::ComponentRegistration<Unit> STOREYLINE_UNIQUE_NAME(registration)("Unit");
static const engine::ComponentRegistration<Bot> STOREYLINE_UNIQUE_NAME(botRegistration)("Bot");

void Unit::Awake() {
    // Templates wire these; a unit put together in code finds them on its own object.
    if (!UnitMovement) UnitMovement = gameObject().GetComponent<game::UnitMovement>();
    if (!UnitTeleportation) UnitTeleportation = gameObject().GetComponent<game::UnitTeleportation>();
}

void Unit::OnDestroy() { OnDestroyed.Invoke(*this); }

}  // namespace game
