/*
 * Simulates particles in world space. Update passes the frame's delta to Simulate, which ages and
 * moves the live particles, drops expired ones, then turns elapsed time and distance travelled
 * into calls to Emit. Play starts a run and EndRun closes it, leaving stopPending_ set until a
 * later check in Simulate finds no particles and raises stopped.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const ComponentRegistration<ParticleSystem> STOREYLINE_UNIQUE_NAME(registration)("ParticleSystem");

// Each system its own stream, so effects never shift the game's seeded random sequence.
uint32_t ParticleSystem::NextSeed() {
    static uint32_t next = 1;
    // The result lies in 1 to 2147483646, the nonzero states minstd_rand can hold; the product
    // wraps at 32 bits. For next = 1 it is 506952116.
    return next++ * 2654435761u % 2147483646u + 1;
}

Color ParticleSystem::ColorAt(const LiveParticle& p) const {
    float t = p.life();
    return {math::Lerp(startColor.r, endColor.r, t), math::Lerp(startColor.g, endColor.g, t),
            math::Lerp(startColor.b, endColor.b, t), math::Lerp(startColor.a, endColor.a, t)};
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    // A restart while old particles still fly cancels the previous run's pending stopped event.
    stopPending_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Ground covered before this run must not count towards rateOverDistance.
    lastPosition_ = transform().position();
    if (isActiveAndEnabled()) Emit(burstCount);
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    EndRun();
}

void ParticleSystem::StopAndClear() {
    particles_.clear();
    if (playing_) EndRun();
}

void ParticleSystem::EndRun() {
    playing_ = false;
    emitting_ = false;
    stopPending_ = true;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = stopPending_ = false;
}

void ParticleSystem::Update() { Simulate(gameObject().world().deltaTime()); }

void ParticleSystem::Emit(int count) {
    // With 190 of 200 alive, a request for 30 yields 10; the other 20 are dropped, not deferred.
    count = std::min(count, std::max(maxParticles, 0) - particleCount());
    if (count <= 0) return;
    auto& t = transform();
    Vector3 origin = t.position();
    Quaternion rotation = t.rotation();
    std::uniform_real_distribution<float> unit(0, 1);
    auto randomDirection = [&] {
        // Uniform z and uniform angle spread directions evenly over the sphere; max keeps rounding
        // from taking the root of a negative.
        float z = unit(random_) * 2 - 1, a = unit(random_) * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3{r * std::cos(a), r * std::sin(a), z};
    };
    for (int i = 0; i < count; ++i) {
        LiveParticle p;
        Vector3 local{0, 0, 1};
        if (shape == ParticleShape::Sphere) {
            local = randomDirection();
        } else if (shape == ParticleShape::Cone) {
            // Uniform over the cap of the cone.
            float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
            float z = math::Lerp(1.0f, cosMax, unit(random_)), a = unit(random_) * 6.2831853f;
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            local = {r * std::cos(a), r * std::sin(a), z};
        }
        Vector3 direction = rotation * local;
        float speed = startSpeed * (1 + speedVariation * (unit(random_) * 2 - 1));
        // The cube root fills the ball evenly by volume; a plain random distance would crowd the
        // centre.
        p.position = origin + (radius > 0 ? randomDirection() * (radius * std::cbrt(unit(random_))) : Vector3{0, 0, 0});
        p.velocity = direction * speed;
        p.rotation = math::Euler({unit(random_) * 360, unit(random_) * 360, unit(random_) * 360});
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so expired particles free their places under maxParticles.
    std::erase_if(particles_, [](const LiveParticle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        float cycle = std::max(duration, 1e-3f);
        float before = cycleTime_;
        cycleTime_ += dt;
        // Emission covers only the part of this step inside the run.
        float inRun = loop ? dt : std::max(0.0f, std::min(cycleTime_, cycle) - before);
        // A one-second run at 0.9 s with dt 0.2 counts 0.1 s, one particle at rate 10.
        emitDebt_ += std::max(rateOverTime, 0.0f) * inRun;
        const Vector3 here = transform().position();
        if (inRun > 0) emitDebt_ += std::max(rateOverDistance, 0.0f) * glm::length(here - lastPosition_);
        lastPosition_ = here;
        int count = static_cast<int>(emitDebt_ + 1e-4f);  // rounding must not hold back a due particle
        // The fraction carries over: 2.7 due emits 2 and keeps 0.7.
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
        if (cycleTime_ >= cycle) {
            if (loop) {
                cycleTime_ = std::fmod(cycleTime_, cycle);
                Emit(burstCount);
            } else {
                EndRun();
            }
        }
    }
    if (stopPending_ && particles_.empty()) {
        // Cleared before the call, so a handler that starts or stops a new run keeps its own
        // pending state.
        stopPending_ = false;
        stopped.Invoke();
    }
}

}  // namespace engine
