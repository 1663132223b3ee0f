#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshSurface> surfaceRegistration("NavMeshSurface");
static const ComponentRegistration<NavMeshModifier> modifierRegistration("NavMeshModifier");
static const ComponentRegistration<NavMeshObstacle> obstacleRegistration("NavMeshObstacle");
static const ComponentRegistration<NavMeshLink> linkRegistration("NavMeshLink");

namespace {
NavMeshWorld& Nav(const Component& c) { return c.gameObject().world().Service<NavMeshWorld>(); }
void Leave(const Component& c) {
    if (auto* nav = c.gameObject().world().FindService<NavMeshWorld>()) nav->Unregister(const_cast<Component&>(c));
}
}  // namespace

void NavMeshSurface::Start() { BuildNavMesh(); }

void NavMeshSurface::BuildNavMesh() {
    Nav(*this).BuildSurface(*this);
    built_ = true;
}

void NavMeshSurface::OnDestroy() { built_ = false; }

void NavMeshModifier::OnEnable() { Nav(*this).Register(*this); }
void NavMeshModifier::OnDisable() { Leave(*this); }
void NavMeshObstacle::OnEnable() { Nav(*this).Register(*this); }
void NavMeshObstacle::OnDisable() { Leave(*this); }
void NavMeshLink::OnEnable() { Nav(*this).Register(*this); }
void NavMeshLink::OnDisable() { Leave(*this); }

}  // namespace engine
