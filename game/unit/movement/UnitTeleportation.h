#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
}

namespace game {

// Puts the unit somewhere else at once: the controller's collider is off while it jumps, so no contact
// or trigger is raised along the way, and the walk particles do not streak across the level.
class UnitTeleportation : public engine::Component {
public:
    void Teleport(const engine::Vector3& position);

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("movementParticles", &UnitTeleportation::movementParticles);
    }

    engine::Ref<engine::GameObject> movementParticles;

private:
    engine::Ref<engine::CharacterController> characterController_;
};

}  // namespace game
