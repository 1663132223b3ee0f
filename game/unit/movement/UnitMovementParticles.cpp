/*
 * Creates the particle object from its template at Awake, then switches it on and off with the
 * movement's enabled events.
 */
#include "game/unit/movement/UnitMovementParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<UnitMovementParticles> STOREYLINE_UNIQUE_NAME(registration)("UnitMovementParticles");

void UnitMovementParticles::Awake() {
    auto* movement = gameObject().GetComponentInParent<UnitMovement>(true);
    if (!particleTemplate.empty()) {
        engine::InstantiateOptions options;
        options.parent = parent ? &parent->transform() : &transform();
        particle_ = engine::Instantiate(particleTemplate, options);
    }
    // The particle is created even when no movement is found; it is then never toggled from here.
    if (!movement) return;
    connections_ += movement->OnEnabled.Subscribe([this] {
        // Looked up at each event, since there may be no particle.
        if (auto* p = particle_.Get()) p->SetActive(true);
    });
    connections_ += movement->OnDisabled.Subscribe([this] {
        if (auto* p = particle_.Get()) p->SetActive(false);
    });
}

}  // namespace game
