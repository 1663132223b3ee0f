#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where new particles head: along the transform's forward, inside a cone around it, or anywhere.
enum class ParticleShape { Point, Cone, Sphere };
inline constexpr std::array<std::pair<std::string_view, ParticleShape>, 3> kParticleShapeNames{{
    {"Point", ParticleShape::Point},
    {"Cone", ParticleShape::Cone},
    {"Sphere", ParticleShape::Sphere},
}};
constexpr std::span<const std::pair<std::string_view, ParticleShape>> EnumEntries(ParticleShape) {
    return kParticleShapeNames;
}

enum class ParticleRenderMode { Billboard, Cube };
inline constexpr std::array<std::pair<std::string_view, ParticleRenderMode>, 2> kParticleRenderModeNames{{
    {"Billboard", ParticleRenderMode::Billboard},
    {"Cube", ParticleRenderMode::Cube},
}};
constexpr std::span<const std::pair<std::string_view, ParticleRenderMode>> EnumEntries(ParticleRenderMode) {
    return kParticleRenderModeNames;
}

struct LiveParticle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float life() const { return lifetime > 0 ? math::Clamp01(age / lifetime) : 1; }
};

// A small particle effect simulated in world space: a burst and a steady rate while it plays, each
// particle flying straight (with optional gravity), growing or shrinking and fading between two colours.
// Drawn as camera-facing quads (with an optional sprite) or as small lit cubes.
class ParticleSystem : public Component {
public:
    float duration = 1;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float speedVariation = 0.3f;  // fraction of the speed, either way
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;  // multiplies 9.81 m/s^2 downwards
    float rateOverTime = 10;    // particles per second while emitting
    float rateOverDistance = 0; // particles per metre the emitter travels while emitting (dust behind feet)
    int burstCount = 0;         // particles emitted at the start of each cycle
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;   // cone half-angle, degrees
    float radius = 0;   // particles start anywhere within this distance of the transform
    int maxParticles = 200;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::string sprite;  // billboards only; empty draws soft round dots

    // Raised once after a stop (asked for, or the end of a run that does not loop) when the last particle
    // has gone; not raised when the object is switched off.
    Event<> stopped;

    void Play();
    // Ends emission; particles alive keep flying out their lives.
    void Stop();
    // Ends emission and removes every particle at once.
    void StopAndClear();
    void Clear() { particles_.clear(); }
    // Advances the simulation; the frame loop calls it with the frame's scaled delta.
    void Simulate(float dt);

    // Playing from Play until the stop (its last particles may still fly after that).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing or with particles still on screen.
    bool isAlive() const { return playing_ || !particles_.empty() || stopPending_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<LiveParticle>& particles() const { return particles_; }
    float SizeAt(const LiveParticle& p) const { return math::Lerp(startSize, endSize, p.life()); }
    Color ColorAt(const LiveParticle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("duration", &ParticleSystem::duration);
        r.Field("loop", &ParticleSystem::loop);
        r.Field("playOnAwake", &ParticleSystem::playOnAwake);
        r.Field("startLifetime", &ParticleSystem::startLifetime);
        r.Field("startSpeed", &ParticleSystem::startSpeed);
        r.Field("speedVariation", &ParticleSystem::speedVariation);
        r.Field("startSize", &ParticleSystem::startSize);
        r.Field("endSize", &ParticleSystem::endSize);
        r.Field("startColor", &ParticleSystem::startColor);
        r.Field("endColor", &ParticleSystem::endColor);
        r.Field("gravityModifier", &ParticleSystem::gravityModifier);
        r.Field("rateOverTime", &ParticleSystem::rateOverTime);
        r.Field("rateOverDistance", &ParticleSystem::rateOverDistance);
        r.Field("burstCount", &ParticleSystem::burstCount);
        r.Field("shape", &ParticleSystem::shape);
        r.Field("angle", &ParticleSystem::angle);
        r.Field("radius", &ParticleSystem::radius);
        r.Field("maxParticles", &ParticleSystem::maxParticles);
        r.Field("renderMode", &ParticleSystem::renderMode);
        r.Field("sprite", &ParticleSystem::sprite);
        r.Method("Play", &ParticleSystem::Play);
        r.Method("Stop", &ParticleSystem::Stop);
        r.Method("StopAndClear", &ParticleSystem::StopAndClear);
    }

private:
    void Emit(int count);
    void EndRun();

    std::vector<LiveParticle> particles_;
    std::minstd_rand random_{NextSeed()};
    static uint32_t NextSeed();
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    Vector3 lastPosition_{0, 0, 0};
    bool playing_ = false;
    bool emitting_ = false;
    bool stopPending_ = false;
};

}  // namespace engine
