#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshIndex.h"
#include "engine/render/MeshRenderer.h"

#include <map>
#include <span>
#include <vector>

namespace engine {

class World;

// The meshes of one frame per primitive kind: per instance its colour (4 floats), its model matrix (16),
// then its surface (as a number) and tiling and two unused floats.
using MeshBatches = std::map<PrimitiveType, std::vector<float>>;
constexpr size_t kFloatsPerInstance = 24;

void AddInstance(std::vector<float>& batch, const Color& color, const Matrix4& model,
                 Surface surface = Surface::Plain, float tiling = 1);

// Every enabled mesh renderer on an active object that the frustum may see, from the world's mesh index:
// costs what the camera sees and what moved, not what the level holds. See-through ones (glass, water,
// alpha under 1) go to seeThrough when given; those in skip (sorted) are left out, drawn apart by the caller.
void CollectMeshes(World& world, const Frustum& frustum, MeshBatches& out, MeshBatches* seeThrough = nullptr,
                   std::span<const MeshRenderer* const> skip = {});

}  // namespace engine
