/*
 * Registers NavMeshLinkMover by name during static initialisation; NavMeshWorld runs the crossing
 * itself.
 */
#include "engine/nav/NavMeshLinkMover.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshLinkMover> STOREYLINE_UNIQUE_NAME(registration)("NavMeshLinkMover");

}  // namespace engine
