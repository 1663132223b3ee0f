#include "engine/render/Outline.h"

namespace engine {

static const ComponentRegistration<Outline> registration("Outline");

}  // namespace engine
