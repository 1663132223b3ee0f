#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/pools/CustomPoolable.h"

#include <optional>

namespace engine {
class ParticleSystem;
}

namespace game {

// Where a pooled particle plays: LookDirection turns its forward there; zero keeps Rotation.
struct ParticlesReinitializingInfo : IReinitializingInfo {
    engine::Vector3 Position{0, 0, 0};
    engine::Quaternion Rotation{1, 0, 0, 0};
    engine::Vector3 LookDirection{0, 0, 0};
};

// A pooled particle effect. OnStop is raised when its effect has played out, which sends it back to
// its pool.
class Particle : public CustomPoolable<ParticlesReinitializingInfo> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("system", &Particle::system);
    }

    void Awake() override;
    void OnDestroy() override { stopped_.Disconnect(); }
    // Placed, turned and played; a material given to an earlier spawn is undone first.
    void Reinitialize(const ParticlesReinitializingInfo& info) override;

    // The effect's renderer; its start colour stands for the material.
    engine::ParticleSystem* Renderer() const { return system.Get(); }
    void SetMaterial(const engine::Color& material);

    engine::Event<> OnStop;
    // The effect on this object or its first child that has one, when not set.
    engine::Ref<engine::ParticleSystem> system;

private:
    std::optional<engine::Color> ownMaterial_;
    engine::Connection stopped_;
};

}  // namespace game
