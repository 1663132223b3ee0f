#pragma once

#include "engine/core/Reflection.h"
#include "game/foundation/pools/Particle.h"
#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/pools/UniversalPoolSettings.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class ParticleType {
    None = 0,
    WallStaging = 1,
    FloorStaging = 2,
    WindowStaging = 3,
    SectionCompleting = 4,
    GroundStaging = 5,
    ColumnCompleting = 6,
};
inline constexpr std::array<std::pair<std::string_view, ParticleType>, 7> kParticleTypeNames{{
    {"None", ParticleType::None},
    {"WallStaging", ParticleType::WallStaging},
    {"FloorStaging", ParticleType::FloorStaging},
    {"WindowStaging", ParticleType::WindowStaging},
    {"SectionCompleting", ParticleType::SectionCompleting},
    {"GroundStaging", ParticleType::GroundStaging},
    {"ColumnCompleting", ParticleType::ColumnCompleting},
}};
constexpr std::span<const std::pair<std::string_view, ParticleType>> EnumEntries(ParticleType) {
    return kParticleTypeNames;
}

struct ParticleId : IPoolableId {
    game::ParticleType ParticleType = game::ParticleType::None;
    bool operator==(const ParticleId&) const = default;
    template <class R>
    static void Reflect(R& r) {
        r.Field("ParticleType", &ParticleId::ParticleType);
    }
};

// "Settings/Game/Pools/ParticlesPoolSettings".
struct ParticlesPoolSettings : UniversalPoolSettings<Particle, ParticleId, ParticlesReinitializingInfo> {};

// Makes particles from their templates without the container: effects need no services, and they are
// kept across scene loads with the pool that owns them.
class ParticlesFactory : public engine::di::IFactory<Particle, ParticleId> {
public:
    explicit ParticlesFactory(const ParticlesPoolSettings& settings) : settings_(settings) {}
    explicit ParticlesFactory(engine::di::Container& container)
        : ParticlesFactory(container.Resolve<ParticlesPoolSettings>()) {}
    Particle* Create(ParticleId id) override;

private:
    const ParticlesPoolSettings& settings_;
};

// The construction effects: each spawned particle is placed, played and back in its pool once it
// has played out.
class ParticlesPool : public UniversalPool<ParticleId, Particle, ParticlesReinitializingInfo, ParticlesPoolSettings> {
public:
    using UniversalPool::UniversalPool;
    Particle* Spawn(const ParticleId& id, const ParticlesReinitializingInfo& info) override;
};

}  // namespace game
