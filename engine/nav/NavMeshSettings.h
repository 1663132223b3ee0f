#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Area types of walkable geometry and links. 1 marks geometry that blocks and is never walked on;
// numbers from 3 up are free for content (up to kMaxNavMeshAreas - 1).
constexpr int kNavMeshWalkableArea = 0;
constexpr int kNavMeshNotWalkableArea = 1;
constexpr int kNavMeshJumpArea = 2;
constexpr int kMaxNavMeshAreas = 32;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Which geometry a surface's marked objects give: their solid colliders or their primitive meshes.
enum class NavMeshCollectGeometry { PhysicsColliders, RenderMeshes };
inline constexpr std::array<std::pair<std::string_view, NavMeshCollectGeometry>, 2> kNavMeshCollectGeometryNames{{
    {"PhysicsColliders", NavMeshCollectGeometry::PhysicsColliders},
    {"RenderMeshes", NavMeshCollectGeometry::RenderMeshes},
}};
constexpr std::span<const std::pair<std::string_view, NavMeshCollectGeometry>> EnumEntries(NavMeshCollectGeometry) {
    return kNavMeshCollectGeometryNames;
}

// The "Settings/Navigation" asset: the one agent size the mesh is built for, the voxel grid and the tiles.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    float voxelSize = 0.15f;   // horizontal cell, metres
    float voxelHeight = 0.1f;  // vertical cell, metres
    int tileSize = 64;         // cells per tile side
    int minRegionSize = 6;     // cells per side of the smallest island kept
    int maxAgents = 256;
    // How far from the mesh a point may be and still count as on it (half extents, metres).
    Vector3 sampleExtents{1.0f, 2.0f, 1.0f};

    float tileWidth() const { return static_cast<float>(tileSize) * voxelSize; }
    // Empty when every value is one the mesh can be built with; else what is wrong.
    std::string Problem() const;
    bool operator==(const NavMeshBuildSettings&) const = default;

    template <class R>
    static void Reflect(R& r) {
        r.Field("agentRadius", &NavMeshBuildSettings::agentRadius)
            .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
            .Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb)
            .Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope)
            .Field("voxelSize", &NavMeshBuildSettings::voxelSize)
            .Field("voxelHeight", &NavMeshBuildSettings::voxelHeight)
            .Field("tileSize", &NavMeshBuildSettings::tileSize)
            .Field("minRegionSize", &NavMeshBuildSettings::minRegionSize)
            .Field("maxAgents", &NavMeshBuildSettings::maxAgents)
            .Field("sampleExtents", &NavMeshBuildSettings::sampleExtents);
    }
};

struct NavMeshBounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    bool valid = false;
    void Encapsulate(const Vector3& p) {
        if (!valid) {
            min = max = p;
            valid = true;
            return;
        }
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const NavMeshBounds& b) {
        if (!b.valid) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
};

}  // namespace engine
