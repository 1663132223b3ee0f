#include "engine/nav/NavMeshModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshModifier> registration("NavMeshModifier");

void NavMeshModifier::OnEnable() { gameObject().world().Service<NavMeshWorld>().Register(*this); }
void NavMeshModifier::OnDisable() {
    if (auto* nav = gameObject().world().FindService<NavMeshWorld>()) nav->Unregister(*this);
}

}  // namespace engine
