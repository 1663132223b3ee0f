/*
 * Enters a source in its world's NavMeshWorld on enable and removes it on disable.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

void NavMeshSource::OnEnable() { gameObject().world().Service<NavMeshWorld>().Register(*this); }

void NavMeshSource::OnDisable() {
    // Without a NavMeshWorld there is no entry to remove.
    if (auto* nav = gameObject().world().FindService<NavMeshWorld>()) nav->Unregister(*this);
}

}  // namespace engine
