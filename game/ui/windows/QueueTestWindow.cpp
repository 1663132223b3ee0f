/*
 * Registers the window component under the name QueueTestWindow.
 */
#include "game/ui/windows/QueueTestWindow.h"

namespace game {

static const engine::ComponentRegistration<QueueTestWindow> registration("QueueTestWindow");

}  // namespace game
