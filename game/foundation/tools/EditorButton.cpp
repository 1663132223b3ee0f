/*
 * Registers the EditorButton component type by name at static initialization.
 */
#include "game/foundation/tools/EditorButton.h"

namespace game {

static const engine::ComponentRegistration<EditorButton> STOREYLINE_UNIQUE_NAME(registration)("EditorButton");

}  // namespace game
