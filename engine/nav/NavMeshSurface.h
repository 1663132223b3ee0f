#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// Sits on a level area's root. When the area is ready (its Start) it builds the tiles under the walkable
// geometry marked below it (NavMeshModifier); later changes to that geometry rebuild only their tiles.
class NavMeshSurface : public Component {
public:
    NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::PhysicsColliders;

    bool built() const { return built_; }
    // Rebuilds every tile under the surface's geometry now.
    void BuildNavMesh();

    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("useGeometry", &NavMeshSurface::useGeometry);
    }

private:
    bool built_ = false;
};

// Marks an object (and, unless told otherwise, its children) as geometry of the surface above it, with an
// area type. Its tiles are rebuilt when it appears, disappears, or comes to rest after moving.
class NavMeshModifier : public Component {
public:
    int area = kNavMeshWalkableArea;
    bool applyToChildren = true;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("area", &NavMeshModifier::area).Field("applyToChildren", &NavMeshModifier::applyToChildren);
    }
};

// A volume cut out of the mesh (a blocking wall, a closed door), widened by the agent radius.
class NavMeshObstacle : public Component {
public:
    enum class Shape { Box, Capsule };
    Shape shape = Shape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // capsule, upright
    float height = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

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

// An off-mesh link between two points in the object's space (a gap to jump, a ledge to drop). A link wider
// than an agent becomes several links side by side across its width.
class NavMeshLink : public Component {
public:
    Vector3 startPoint{0, 0, -1};
    Vector3 endPoint{0, 0, 1};
    float width = 0;
    bool bidirectional = true;
    int area = kNavMeshWalkableArea;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("startPoint", &NavMeshLink::startPoint)
            .Field("endPoint", &NavMeshLink::endPoint)
            .Field("width", &NavMeshLink::width)
            .Field("bidirectional", &NavMeshLink::bidirectional)
            .Field("area", &NavMeshLink::area);
    }
};

}  // namespace engine
