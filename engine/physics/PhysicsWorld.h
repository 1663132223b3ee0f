#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;
class Collider;
class Rigidbody;
class CharacterJoint;
class CharacterController;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

// The physics of one world (world.Service<PhysicsWorld>()), on Bullet. Each fixed step it syncs the colliders
// whose transforms changed (those that do not move rest until then), simulates, writes dynamic poses back, then
// tests every pair that involves a trigger exactly and delivers trigger and collision callbacks to every
// component of both objects (disabled ones too), exits first, then enters, then stays, each in pair order.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // One step of dt seconds; the world runs it in its physics phase.
    void Simulate(float dt);
    // Brings every collider up to date with its component and transform; queries do it themselves.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Colliders whose shapes overlap the query shape, in registration order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion{1, 0, 0, 0},
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Contacts now held, for tools and tests: trigger pairs and touching solid pairs.
    int triggerContactCount() const;
    int collisionContactCount() const;

    // Used by the physics components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(CharacterJoint& j);
    void Unregister(CharacterJoint& j);
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& b);
    void MarkDirty(CharacterJoint& j);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    World& world_;
    LayerTable layers_;
    std::unique_ptr<Impl> impl_;
    Connection stepHook_;
};

}  // namespace engine
