#include "engine/nav/NavMeshLinkMover.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshLinkMover> registration("NavMeshLinkMover");

}  // namespace engine
