#pragma once

#include "engine/di/Container.h"
#include "game/ui/windows/IQueuedWindowFactory.h"

namespace game {

// Settings to try the window queue by hand ("Settings/QueuedWindowDebug"): CreateWindow queues
// windowsToCreate building-booster offer windows in a row. The window belongs to the game's screens, a
// layer above this one, so it is opened by its type name.
struct QueuedWindowDebug {
    static constexpr const char* kWindowName = "BuildingBoosterActivateWindow";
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

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A button that queues the debug settings' offers (on the debug panel).
class QueuedWindowDebugButton : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&QueuedWindowDebugButton::settings_);
    }
    void Start() override;
    void OnDestroy() override { click_ = engine::Connection(); }

private:
    QueuedWindowDebug* settings_ = nullptr;
    engine::Connection click_;
};

}  // namespace game
