/*
 * Runs one reusable effect: Awake finds its system, remembers the starting colour and forwards the
 * stopped event to OnStop, and each Reinitialize places the object and replays it.
 */
#include "game/foundation/pools/Particle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<Particle> STOREYLINE_UNIQUE_NAME(registration)("Particle");

void Particle::Awake() {
    if (!system) system = engine::Ref(gameObject().GetComponentInChildren<engine::ParticleSystem>(true));
    if (auto* s = system.Get()) {
        ownMaterial_ = s->startColor;
        stopped_ = s->stopped.Subscribe([this] { OnStop.Invoke(); });
    }
}

void Particle::Reinitialize(const ParticlesReinitializingInfo& info) {
    transform().SetPositionAndRotation(info.Position, info.Rotation);
    // Normalizing a zero vector would divide by zero, so a near-zero direction leaves
    // info.Rotation in force.
    if (glm::length(info.LookDirection) > 1e-5f) transform().SetForward(glm::normalize(info.LookDirection));
    auto* s = system.Get();
    if (!s) return;
    // Comes before Play, so no particle starts in a colour set during an earlier use.
    if (ownMaterial_) s->startColor = *ownMaterial_;
    s->Play();
}

void Particle::SetMaterial(const engine::Color& material) {
    if (auto* s = system.Get()) s->startColor = material;
}

}  // namespace game
