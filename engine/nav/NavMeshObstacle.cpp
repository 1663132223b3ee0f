#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshObstacle> registration("NavMeshObstacle");

}  // namespace engine
