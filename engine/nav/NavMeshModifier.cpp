/*
 * Registers NavMeshModifier by name during static initialisation; NavMeshSource supplies its
 * enable hooks.
 */
#include "engine/nav/NavMeshModifier.h"

#include "engine/core/Reflection.h"

namespace engine {

static const ComponentRegistration<NavMeshModifier> STOREYLINE_UNIQUE_NAME(registration)("NavMeshModifier");

}  // namespace engine
