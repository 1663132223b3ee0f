/*
 * Makes particles from the template listed for their id and sends each spawned one back when its
 * OnStop fires. The pool calls Create when a spawn finds nothing free or a refill needs more
 * objects.
 */
#include "game/foundation/pools/ParticlesPool.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/foundation/pools/PoolsInstaller.h"

namespace game {

namespace {
struct NoInjection : engine::IInjector {
    void Inject(engine::Component&) override {}
};
}  // namespace

static const PoolFamilyRegistration<ParticlesPool, ParticlesFactory> STOREYLINE_UNIQUE_NAME(registration)(PoolFamilyOrder::Particles,
                                                                                  "ParticlesPool");

Particle* ParticlesFactory::Create(ParticleId id) {
    const auto* entry = settings_.Find(id);
    if (!entry || entry->Template.empty()) {
        engine::Log::Error("ParticlesPoolSettings: no template for particle {}", engine::EnumToString(id.ParticleType));
        return nullptr;
    }
    static NoInjection none;
    engine::InstantiateOptions options;
    options.injector = &none;
    engine::GameObject* made = engine::Instantiate(entry->Template, options);
    if (!made) return nullptr;  // the engine has named the missing or broken template
    auto* particle = made->GetComponentInChildren<Particle>(true);
    if (!particle) {
        engine::Log::Error("ParticlesPoolSettings: template \"{}\" has no Particle", entry->Template.path);
        // Null tells the pool that nothing was made, so the unusable instance has to be destroyed
        // here.
        engine::Destroy(made);
        return nullptr;
    }
    // Keeps the instantiated root, since the Particle may sit on one of its children.
    made->world().DontDestroyOnLoad(*made);
    return particle;
}

Particle* ParticlesPool::Spawn(const ParticleId& id, const ParticlesReinitializingInfo& info) {
    Particle* particle = UniversalPool::Spawn(id, info);
    // Needed on every spawn, because DespawnWhen drops its handler once the particle goes back.
    if (particle) DespawnWhen(id, particle, particle->OnStop);
    return particle;
}

}  // namespace game
