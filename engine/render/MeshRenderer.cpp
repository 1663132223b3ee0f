#include "engine/render/MeshRenderer.h"

namespace engine {

static const ComponentRegistration<MeshRenderer> meshRegistration("MeshRenderer");
static const ComponentRegistration<Light> lightRegistration("Light");
static const ComponentRegistration<Sky> skyRegistration("Sky");
static const ComponentRegistration<Silhouette> silhouetteRegistration("Silhouette");
static const ComponentRegistration<LineRenderer> lineRegistration("LineRenderer");

}  // namespace engine
