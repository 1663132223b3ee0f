#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshSource.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

// A volume cut out of the mesh (a blocking wall, a closed door), widened by the agent radius.
class NavMeshObstacle : public NavMeshSource {
public:
    enum class Shape { Box, Capsule };
    Shape shape = Shape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // capsule, upright
    float height = 2.0f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("shape", &NavMeshObstacle::shape)
            .Field("center", &NavMeshObstacle::center)
            .Field("size", &NavMeshObstacle::size)
            .Field("radius", &NavMeshObstacle::radius)
            .Field("height", &NavMeshObstacle::height);
    }
};

inline constexpr std::array<std::pair<std::string_view, NavMeshObstacle::Shape>, 2> kNavMeshObstacleShapeNames{{
    {"Box", NavMeshObstacle::Shape::Box},
    {"Capsule", NavMeshObstacle::Shape::Capsule},
}};
constexpr std::span<const std::pair<std::string_view, NavMeshObstacle::Shape>> EnumEntries(NavMeshObstacle::Shape) {
    return kNavMeshObstacleShapeNames;
}

}  // namespace engine
