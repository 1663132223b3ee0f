#include "engine/render/DrawLists.h"

#include "engine/core/World.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine {

Frustum Frustum::From(const Matrix4& m) {
    Frustum f;
    Vector4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = Vector4(m[0][r], m[1][r], m[2][r], m[3][r]);
    f.planes[0] = row[3] + row[0];
    f.planes[1] = row[3] - row[0];
    f.planes[2] = row[3] + row[1];
    f.planes[3] = row[3] - row[1];
    f.planes[4] = row[3] + row[2];
    f.planes[5] = row[3] - row[2];
    return f;
}

bool Frustum::Intersects(const Vector3& center, const Vector3& halfExtent) const {
    for (const Vector4& p : planes) {
        Vector3 n(p);
        float reach = glm::dot(glm::abs(n), halfExtent);
        if (glm::dot(n, center) + p.w < -reach) return false;
    }
    return true;
}

Vector3 MeshExtent(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule: return {1, 2, 1};
        case PrimitiveType::Plane: return {10, 0, 10};
        default: return {1, 1, 1};
    }
}

void AddInstance(std::vector<float>& batch, const Color& c, const Matrix4& model, Surface surface, float tiling) {
    batch.insert(batch.end(), {c.r, c.g, c.b, c.a});
    const float* m = glm::value_ptr(model);
    batch.insert(batch.end(), m, m + 16);
    batch.insert(batch.end(), {static_cast<float>(surface), tiling > 0 ? tiling : 1.0f, 0.0f, 0.0f});
}

void CollectMeshes(World& world, const Frustum& frustum, MeshBatches& out, MeshBatches* seeThrough,
                   std::span<const MeshRenderer* const> skip) {
    for (auto* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        if (!skip.empty() && std::binary_search(skip.begin(), skip.end(), r)) continue;
        const Matrix4& model = r->transform().localToWorldMatrix();
        Vector3 half = MeshExtent(r->mesh) * 0.5f;
        Vector3 reach = glm::abs(Vector3(model[0])) * half.x + glm::abs(Vector3(model[1])) * half.y +
                        glm::abs(Vector3(model[2])) * half.z;
        if (!frustum.Intersects(Vector3(model[3]), reach)) continue;
        MeshBatches& into = seeThrough && r->seeThrough() ? *seeThrough : out;
        AddInstance(into[r->mesh], r->drawColor(), model, r->surface, r->tiling);
    }
}

}  // namespace engine
