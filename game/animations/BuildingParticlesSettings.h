/*
 * Holds the tunable values that BuildingParticles reads, a particle, an offset and a delay for
 * each construction event, with defaults that apply when nothing is loaded over them. Id builds
 * the default particles, and Reflect hands the fields to a reflector under their names.
 * BuildingParticles keeps a reference to the struct and reads it at each event, so a changed value
 * takes effect from the next event on.
 */
#pragma once

#include "engine/core/Math.h"
#include "game/foundation/pools/ParticlesPool.h"

namespace game {

// "Settings/Game/BuildingParticlesSettings": for each construction event, the particle, where it
// appears relative to its target and after how many real seconds.
struct BuildingParticlesSettings {
    // Static, so that the default member initialisers below can call it. Sets the type alone;
    // whatever else a ParticleId holds stays as its default constructor left it.
    static ParticleId Id(ParticleType type) {
        ParticleId id;
        id.ParticleType = type;
        return id;
    }

    ParticleId WallSegmentStagingParticle = Id(ParticleType::WallStaging);
    // A zero offset puts the particle exactly at the target's position.
    engine::Vector3 WallSegmentStagingOffset{0, 0, 0};
    float WallSegmentStagingDelay = 0.1f;
    ParticleId FloorSegmentStagingParticle = Id(ParticleType::FloorStaging);
    engine::Vector3 FloorSegmentStagingOffset{0, 0, 0};
    float FloorSegmentStagingDelay = 0.1f;
    ParticleId WindowSegmentStagingParticle = Id(ParticleType::WindowStaging);
    engine::Vector3 WindowSegmentStagingOffset{0, 0, 0};
    float WindowSegmentStagingDelay = 0.1f;
    ParticleId SectionCompletingParticle = Id(ParticleType::SectionCompleting);
    engine::Vector3 SectionCompletingOffset{0, 0, 0.5f};  // only z: ahead of the section
    float SectionCompletingDelay = 0.2f;
    ParticleId GroundSegmentStagingParticle = Id(ParticleType::GroundStaging);
    engine::Vector3 GroundSegmentStagingOffset{0, 0, 0};
    // Zero still goes through the delayed call, like the other events.
    float GroundSegmentStagingDelay = 0;
    // Starts with the same type as the wall segments, but as a field of its own it can be changed
    // without touching the walls.
    ParticleId ColumnSegmentStagingParticle = Id(ParticleType::WallStaging);
    engine::Vector3 ColumnSegmentStagingOffset{0, 0, 0};
    float ColumnSegmentStagingDelay = 0.1f;
    ParticleId ColumnCompletingParticle = Id(ParticleType::ColumnCompleting);
    engine::Vector3 ColumnCompletingOffset{0, 0, 0};
    // The longest default delay. If a column completes at the moment its last segment is staged,
    // the staging particle comes after 0.1 s and this one after 0.4 s, 0.3 s later.
    float ColumnCompletingDelay = 0.4f;

    template <class R>
    static void Reflect(R& r) {
        using S = BuildingParticlesSettings;
        // A new field must be added to this chain as well, or the reflector does not see it. The
        // name strings are separate from the members, so renaming a member does not rename its
        // entry.
        r.Field("WallSegmentStagingParticle", &S::WallSegmentStagingParticle)
            .Field("WallSegmentStagingOffset", &S::WallSegmentStagingOffset)
            .Field("WallSegmentStagingDelay", &S::WallSegmentStagingDelay)
            .Field("FloorSegmentStagingParticle", &S::FloorSegmentStagingParticle)
            .Field("FloorSegmentStagingOffset", &S::FloorSegmentStagingOffset)
            .Field("FloorSegmentStagingDelay", &S::FloorSegmentStagingDelay)
            .Field("WindowSegmentStagingParticle", &S::WindowSegmentStagingParticle)
            .Field("WindowSegmentStagingOffset", &S::WindowSegmentStagingOffset)
            .Field("WindowSegmentStagingDelay", &S::WindowSegmentStagingDelay)
            .Field("SectionCompletingParticle", &S::SectionCompletingParticle)
            .Field("SectionCompletingOffset", &S::SectionCompletingOffset)
            .Field("SectionCompletingDelay", &S::SectionCompletingDelay)
            .Field("GroundSegmentStagingParticle", &S::GroundSegmentStagingParticle)
            .Field("GroundSegmentStagingOffset", &S::GroundSegmentStagingOffset)
            .Field("GroundSegmentStagingDelay", &S::GroundSegmentStagingDelay)
            .Field("ColumnSegmentStagingParticle", &S::ColumnSegmentStagingParticle)
            .Field("ColumnSegmentStagingOffset", &S::ColumnSegmentStagingOffset)
            .Field("ColumnSegmentStagingDelay", &S::ColumnSegmentStagingDelay)
            .Field("ColumnCompletingParticle", &S::ColumnCompletingParticle)
            .Field("ColumnCompletingOffset", &S::ColumnCompletingOffset)
            .Field("ColumnCompletingDelay", &S::ColumnCompletingDelay);
    }
};

}  // namespace game
