#include "engine/nav/NavMeshLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshLink> registration("NavMeshLink");

void NavMeshLink::OnEnable() { gameObject().world().Service<NavMeshWorld>().Register(*this); }
void NavMeshLink::OnDisable() {
    if (auto* nav = gameObject().world().FindService<NavMeshWorld>()) nav->Unregister(*this);
}

}  // namespace engine
