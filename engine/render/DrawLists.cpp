/*
 * Picks the meshes a frame draws and packs them for instancing. Frustum planes come from the
 * view-projection, the world's mesh index hands over each renderer whose box passes them, and each
 * one becomes 24 floats at the end of its primitive's batch. Opaque and see-through instances part
 * ways here when the caller gives two sets of batches.
 */
#include "engine/render/DrawLists.h"

#include "engine/core/World.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine {

Frustum Frustum::From(const Matrix4& m) {
    Frustum f;
    Vector4 row[4];
    // glm indexes columns first, so row r is gathered across the four columns. A clip-space point
    // is inside when -w <= x, y, z <= w, which makes each plane row 3 plus or minus another row.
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
        // The box's half-size along the normal, in the plane's own scale, so unnormalised planes
        // work.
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
    size_t at = batch.size();
    batch.resize(at + kFloatsPerInstance);
    float* out = batch.data() + at;
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
    std::copy_n(glm::value_ptr(model), 16, out + 4);
    out[20] = static_cast<float>(surface);
    out[21] = tiling > 0 ? tiling : 1.0f;
    out[22] = out[23] = 0;
}

void CollectMeshes(World& world, const Frustum& frustum, MeshBatches& out, MeshBatches* seeThrough,
                   std::span<const MeshRenderer* const> skip) {
    world.Service<MeshIndex>().Visit(frustum, [&](const MeshRenderer& r, const Matrix4& model) {
        // The binary search needs skip ordered by address.
        if (!skip.empty() && std::binary_search(skip.begin(), skip.end(), &r)) return;
        MeshBatches& into = seeThrough && r.seeThrough() ? *seeThrough : out;
        AddInstance(into[r.mesh], r.drawColor(), model, r.surface, r.tiling);
    });
}

}  // namespace engine
