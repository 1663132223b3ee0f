#include "engine/render/SpriteRenderer.h"

namespace engine {

static const ComponentRegistration<SpriteRenderer> registration("SpriteRenderer");

}  // namespace engine
