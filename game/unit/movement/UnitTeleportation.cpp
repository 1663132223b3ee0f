/*
 * Moves the unit in one step, with its controller and walk particles switched off around the
 * position change. Either may be absent.
 */
#include "game/unit/movement/UnitTeleportation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"

namespace game {

static const engine::ComponentRegistration<UnitTeleportation> STOREYLINE_UNIQUE_NAME(registration)("UnitTeleportation");

void UnitTeleportation::Awake() { characterController_ = gameObject().GetComponent<engine::CharacterController>(); }

void UnitTeleportation::Teleport(const engine::Vector3& position) {
    auto* particles = movementParticles.Get();
    auto* cc = characterController_.Get();
    if (particles) particles->SetActive(false);
    if (cc) cc->SetEnabled(false);
    transform().SetPosition(position);
    // Switched back on only after the new position is set, and before the particles, which
    // therefore restart at the destination.
    if (cc) cc->SetEnabled(true);
    if (particles) particles->SetActive(true);
}

}  // namespace game
