#include "engine/nav/NavMeshLink.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshLink> registration("NavMeshLink");

}  // namespace engine
