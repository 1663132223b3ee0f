/*
 * Registers NavMeshObstacle by name during static initialisation; NavMeshWorld turns it into
 * carves.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshObstacle> STOREYLINE_UNIQUE_NAME(registration)("NavMeshObstacle");

}  // namespace engine
