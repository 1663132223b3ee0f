/*
 * Looks up a button and a network debugger once, at Start, and makes clicks open the debugger if
 * both were found.
 */
#include "game/ads/AdvertDebuggerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"

namespace game {

static const engine::ComponentRegistration<AdvertDebuggerButton> STOREYLINE_UNIQUE_NAME(registration)("AdvertDebuggerButton");

void AdvertDebuggerButton::Start() {
    engine::Button* b = button.Get();
    // The field may be left unset; a button on the same object then serves.
    if (!b) b = gameObject().GetComponent<engine::Button>();
    if (!b) return;
    // Only a phone's advert network library offers a debugger.
    debugger_ = container_ ? container_->TryResolve<IAdNetworkDebugger>() : nullptr;
    b->interactable = debugger_ != nullptr;
    if (debugger_) connection_ = b->onClick.Subscribe([this] { debugger_->ShowMediationDebugger(); });
}

}  // namespace game
