#include "engine/render/MeshRenderer.h"

namespace engine {

static const ComponentRegistration<MeshRenderer> meshRegistration("MeshRenderer");
static const ComponentRegistration<Light> lightRegistration("Light");
static const ComponentRegistration<LineRenderer> lineRegistration("LineRenderer");

}  // namespace engine
