/*
 * Registers the Outline component under its name during static initialisation.
 */
#include "engine/render/Outline.h"

namespace engine {

static const ComponentRegistration<Outline> STOREYLINE_UNIQUE_NAME(registration)("Outline");

}  // namespace engine
