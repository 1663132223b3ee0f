#include "game/foundation/tools/SceneExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <limits>

namespace game {

std::vector<engine::MeshRenderer*> GameObjectExtensions::GetRenderers(const engine::GameObject& object) {
    return object.GetComponentsInChildren<engine::MeshRenderer>(true);
}

Bounds GameObjectExtensions::RendererBounds(const engine::MeshRenderer& renderer) {
    engine::Vector3 half{0.5f, 0.5f, 0.5f};
    switch (renderer.mesh) {
        case engine::PrimitiveType::Cylinder:
        case engine::PrimitiveType::Capsule: half = {0.5f, 1, 0.5f}; break;
        case engine::PrimitiveType::Plane: half = {5, 0, 5}; break;
        default: break;
    }
    const engine::Matrix4& m = renderer.transform().localToWorldMatrix();
    engine::Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                              corner & 4 ? half.z : -half.z};
        engine::Vector3 world = engine::Vector3(m * engine::Vector4(local, 1));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Bounds::FromMinMax(lo, hi);
}

Bounds GameObjectExtensions::GetBounds(const engine::GameObject& object) {
    auto renderers = GetRenderers(object);
    if (renderers.empty()) return {};
    Bounds bounds = RendererBounds(*renderers.front());
    for (size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(RendererBounds(*renderers[i]));
    return bounds;
}

engine::Vector3 BoundsExtensions::RandomPointInBounds(const Bounds& bounds) {
    engine::Vector3 lo = bounds.min(), hi = bounds.max();
    return {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
}

engine::Vector3 Vector3Extensions::RandomVector(const engine::Vector3& v, float offset) {
    return {engine::Random::Range(v.x - offset, v.x + offset), engine::Random::Range(v.y - offset, v.y + offset),
            engine::Random::Range(v.z - offset, v.z + offset)};
}

int LayerMaskExtensions::GetIndex(uint32_t mask) {
    if (mask == 0) return -1;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(std::log2(static_cast<float>(mask))));
}

void ArrayExtensions::ForEach(std::span<const int> dimensions, const std::function<void(std::span<const int>)>& action) {
    if (dimensions.empty()) return;
    for (int d : dimensions)
        if (d <= 0) return;
    std::vector<int> index(dimensions.size(), 0);
    while (true) {
        action(index);
        size_t axis = 0;
        while (axis < index.size() && ++index[axis] == dimensions[axis]) index[axis++] = 0;
        if (axis == index.size()) return;
    }
}

}  // namespace game
