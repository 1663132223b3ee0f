#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshObstacle> registration("NavMeshObstacle");

void NavMeshObstacle::OnEnable() { gameObject().world().Service<NavMeshWorld>().Register(*this); }
void NavMeshObstacle::OnDisable() {
    if (auto* nav = gameObject().world().FindService<NavMeshWorld>()) nav->Unregister(*this);
}

}  // namespace engine
