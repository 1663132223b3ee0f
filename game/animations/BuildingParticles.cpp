/*
 * Spawns a pooled particle for a construction event once that event's delay has passed. The six
 * plain events pass their own particle, offset and delay from the settings to Play, while
 * SectionCompleting schedules its own call because it needs the section's facing and an optional
 * colour. Both paths read the settings at the call but the target's position only when the delay
 * is over, and do nothing if the target is gone by then.
 */
#include "game/animations/BuildingParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/pools/ParticlesPool.h"

namespace game {

void BuildingParticles::Play(engine::Transform& target, const ParticleId& particle, engine::Vector3 offset,
                             float delay) {
    engine::Ref<engine::GameObject> ref(&target.gameObject());
    // The lambda holds the pool's address and not this, so it is the pool that must outlive the
    // pending calls.
    ParticlesPool* pool = &Pool;
    engine::Tweens::DelayedCall(
        delay,
        [ref, pool, particle, offset] {
            if (!ref) return;
            ParticlesReinitializingInfo info;
            // The offset is added in world axes and does not turn with the target: a target at (2,
            // 0, 3) with offset (0, 1, 0) gives (2, 1, 3).
            info.Position = ref->transform().position() + offset;
            pool->Spawn(particle, info);
        },
        true, engine::TweenTarget(target.gameObject()));
}

void BuildingParticles::WallSegmentStaging(engine::Transform& segment) {
    Play(segment, Settings.WallSegmentStagingParticle, Settings.WallSegmentStagingOffset,
         Settings.WallSegmentStagingDelay);
}
void BuildingParticles::FloorSegmentStaging(engine::Transform& segment) {
    Play(segment, Settings.FloorSegmentStagingParticle, Settings.FloorSegmentStagingOffset,
         Settings.FloorSegmentStagingDelay);
}
void BuildingParticles::WindowSegmentStaging(engine::Transform& segment) {
    Play(segment, Settings.WindowSegmentStagingParticle, Settings.WindowSegmentStagingOffset,
         Settings.WindowSegmentStagingDelay);
}
void BuildingParticles::GroundSegmentStaging(engine::Transform& segment) {
    Play(segment, Settings.GroundSegmentStagingParticle, Settings.GroundSegmentStagingOffset,
         Settings.GroundSegmentStagingDelay);
}
void BuildingParticles::ColumnSegmentStaging(engine::Transform& segment) {
    Play(segment, Settings.ColumnSegmentStagingParticle, Settings.ColumnSegmentStagingOffset,
         Settings.ColumnSegmentStagingDelay);
}
void BuildingParticles::ColumnCompleting(engine::Transform& column) {
    Play(column, Settings.ColumnCompletingParticle, Settings.ColumnCompletingOffset, Settings.ColumnCompletingDelay);
}

void BuildingParticles::SectionCompleting(engine::Transform& section, std::optional<engine::Color> material) {
    engine::Ref<engine::GameObject> ref(&section.gameObject());
    ParticlesPool* pool = &Pool;
    const ParticleId particle = Settings.SectionCompletingParticle;
    // Only z counts here; x and y of this offset are not read.
    const float ahead = Settings.SectionCompletingOffset.z;
    engine::Tweens::DelayedCall(
        Settings.SectionCompletingDelay,
        [ref, pool, particle, ahead, material] {
            if (!ref) return;
            // The facing is also taken after the delay. A section at the origin facing (0, 0, 1)
            // with ahead 0.5 puts the particle at (0, 0, 0.5), looking along (0, 0, -1).
            const engine::Vector3 f = ref->transform().forward();
            ParticlesReinitializingInfo info;
            info.Position = ref->transform().position() + f * ahead;
            info.LookDirection = -f;
            Particle* spawned = pool->Spawn(particle, info);
            // Spawn may return null, and without a colour the particle keeps its own material.
            if (spawned && material) spawned->SetMaterial(*material);
        },
        true, engine::TweenTarget(section.gameObject()));
}

}  // namespace game
