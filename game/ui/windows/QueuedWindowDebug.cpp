#include "game/ui/windows/QueuedWindowDebug.h"

#include "game/ui/windows/QueueTestWindow.h"

namespace game {

void QueuedWindowDebug::CreateWindow() {
    for (int i = 0; i < windowsToCreate; ++i) Factory->CreateQueuedWindow<QueueTestWindow>();
}

}  // namespace game
