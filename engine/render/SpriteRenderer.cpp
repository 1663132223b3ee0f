/*
 * Registers the sprite component under "SpriteRenderer" during static initialisation.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

static const ComponentRegistration<SpriteRenderer> STOREYLINE_UNIQUE_NAME(registration)("SpriteRenderer");

}  // namespace engine
