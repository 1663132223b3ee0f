#pragma once

#include "game/ui/windows/Window.h"

namespace game {

// A plain pop-up for trying the window queue: the queue's tests and QueuedWindowDebug open it. A tap on
// its background closes it, which lets the next queued one in.
class QueueTestWindow : public Window {};

}  // namespace game
