/*
 * Registers NavMeshLink by name during static initialisation, before main runs.
 */
#include "engine/nav/NavMeshLink.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshLink> STOREYLINE_UNIQUE_NAME(registration)("NavMeshLink");

}  // namespace engine
