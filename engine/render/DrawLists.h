#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <map>
#include <vector>

namespace engine {

class World;

// The six planes of a view-projection, for skipping what the camera cannot see.
struct Frustum {
    Vector4 planes[6];

    static Frustum From(const Matrix4& viewProjection);
    // Whether a world-space box may be seen; boxes on a plane count as seen.
    bool Intersects(const Vector3& center, const Vector3& halfExtent) const;
};

// The meshes of one frame per primitive kind: per instance its colour (4 floats), then its model matrix (16).
using MeshBatches = std::map<PrimitiveType, std::vector<float>>;
constexpr size_t kFloatsPerInstance = 20;

// The size of a unit primitive along each axis.
Vector3 MeshExtent(PrimitiveType type);
void AddInstance(std::vector<float>& batch, const Color& color, const Matrix4& model);

// Every enabled mesh renderer on an active object that the frustum may see, in creation order. Costs what
// the world's mesh renderers number, not what the world holds.
void CollectMeshes(World& world, const Frustum& frustum, MeshBatches& out);

}  // namespace engine
