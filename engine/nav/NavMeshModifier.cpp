#include "engine/nav/NavMeshModifier.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshModifier> registration("NavMeshModifier");

}  // namespace engine
