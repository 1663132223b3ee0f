/*
 * Has NavMeshWorld build the surface's tiles at Start or on request, and remembers that it was
 * asked.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshSurface> STOREYLINE_UNIQUE_NAME(registration)("NavMeshSurface");

void NavMeshSurface::Start() { BuildNavMesh(); }

void NavMeshSurface::BuildNavMesh() {
    gameObject().world().Service<NavMeshWorld>().BuildSurface(*this);
    // Set even when BuildSurface returns false for lack of walkable geometry.
    built_ = true;
}

void NavMeshSurface::OnDestroy() { built_ = false; }

}  // namespace engine
