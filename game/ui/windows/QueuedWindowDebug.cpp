/*
 * Queues a batch of windows at the click of a button: the button component calls CreateWindow on
 * its injected settings, which enqueues one opener per window.
 */
#include "game/ui/windows/QueuedWindowDebug.h"

#include "game/ui/windows/Window.h"

namespace game {

void QueuedWindowDebug::CreateWindow() {
    // A count of zero or less queues nothing.
    for (int i = 0; i < windowsToCreate; ++i)
        Factory->Enqueue([](IUIFactory& f) { return f.CreateWindowAs<Window>(kWindowName, UIRootType::Local); });
}

}  // namespace game

#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<QueuedWindowDebugButton> STOREYLINE_UNIQUE_NAME(buttonRegistration)("QueuedWindowDebugButton");

void QueuedWindowDebugButton::Start() {
    auto* button = gameObject().GetComponent<engine::Button>();
    // Without a button on this object or injected settings, no click is connected.
    if (!button || !settings_) return;
    click_ = button->onClick.Subscribe([this] { settings_->CreateWindow(); });
}

}  // namespace game
