#pragma once

#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace game {

// An axis-aligned box.
struct Bounds {
    engine::Vector3 center{0};
    engine::Vector3 size{0};
    engine::Vector3 min() const { return center - size * 0.5f; }
    engine::Vector3 max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(const engine::Vector3& lo, const engine::Vector3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
};

struct GameObjectExtensions {
    // Every renderer on the object and its descendants (meshes, particle systems, sprites, lines and
    // trails), inactive ones included, in hierarchy order.
    static std::vector<engine::Component*> GetRenderers(const engine::GameObject& object);
    // The world box of the first renderer grown over every further one; empty (zero centre and size)
    // without renderers.
    static Bounds GetBounds(const engine::GameObject& object);
    // One renderer's world box, over what it draws now: a mesh's primitive, a sprite's quad, a line's
    // points, a trail's recorded points (its head alone before it has any) and a particle system's live
    // particles with their emitter.
    static Bounds RendererBounds(const engine::Component& renderer);
};

struct BoundsExtensions {
    // Each axis uniform between the box's minimum and maximum.
    static engine::Vector3 RandomPointInBounds(const Bounds& bounds);
};

struct Vector3Extensions {
    // Each axis uniform within plus or minus offset of the given vector.
    static engine::Vector3 RandomVector(const engine::Vector3& vector, float offset);
};

struct LayerMaskExtensions {
    // The layer index of a one-layer mask (log2 of the mask, rounded half to even); -1 for an empty mask.
    static int GetIndex(uint32_t mask);
};

struct ArrayExtensions {
    // Calls action once per index tuple of an array with these dimensions, the first index varying
    // fastest; nothing when any dimension is 0.
    static void ForEach(std::span<const int> dimensions, const std::function<void(std::span<const int>)>& action);
};

}  // namespace game
