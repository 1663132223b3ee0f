#pragma once

#include "engine/di/Container.h"
#include "game/ui/windows/IQueuedWindowFactory.h"

namespace game {

// Settings to try the window queue by hand ("Settings/QueuedWindowDebug"): CreateWindow queues
// windowsToCreate windows in a row. It queues QueueTestWindow: the building-booster offer window that
// belongs here does not exist yet, so no offer is queued.
struct QueuedWindowDebug {
    int windowsToCreate = 2;
    // Resolved on first use: the queue's own dependencies are bound by a module installed later.
    engine::di::Lazy<IQueuedWindowFactory> Factory;

    void CreateWindow();

    template <class R>
    static void Reflect(R& r) {
        r.Field("windowsToCreate", &QueuedWindowDebug::windowsToCreate);
    }
};

}  // namespace game
