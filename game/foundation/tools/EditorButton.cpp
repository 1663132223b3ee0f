#include "game/foundation/tools/EditorButton.h"

namespace game {

static const engine::ComponentRegistration<EditorButton> registration("EditorButton");

}  // namespace game
