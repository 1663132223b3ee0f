#pragma once

#include "engine/core/Math.h"
#include "game/animations/BuildingParticlesSettings.h"

#include <optional>

namespace engine {
class Transform;
}

namespace game {

class ParticlesPool;

// The particle of each construction event, after the event's delay in real time, where its target
// is by then.
class BuildingParticles {
public:
    BuildingParticles(const BuildingParticlesSettings& settings, ParticlesPool& pool)
        : Settings(settings), Pool(pool) {}

    void WallSegmentStaging(engine::Transform& segment);
    void FloorSegmentStaging(engine::Transform& segment);
    void WindowSegmentStaging(engine::Transform& segment);
    void GroundSegmentStaging(engine::Transform& segment);
    void ColumnSegmentStaging(engine::Transform& segment);
    void ColumnCompleting(engine::Transform& column);
    // In front of the section, facing back along its forward; a material replaces the particle's own.
    void SectionCompleting(engine::Transform& section, std::optional<engine::Color> material = std::nullopt);

    const BuildingParticlesSettings& Settings;
    ParticlesPool& Pool;

private:
    void Play(engine::Transform& target, const ParticleId& particle, engine::Vector3 offset, float delay);
};

}  // namespace game
