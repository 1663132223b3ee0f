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

}  // namespace engine
