/*
 * Turns developer button presses into level signals. LevelDebug fires its three endings through
 * their interfaces, while the next-level button uses a plain Fire; without a signal bus a press
 * does nothing.
 */
#include "game/foundation/debug/LevelDebug.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/levels/LevelSignals.h"

namespace game {

static const engine::ComponentRegistration<LevelDebug> STOREYLINE_UNIQUE_NAME(levelDebug)("LevelDebug");
static const engine::ComponentRegistration<MoveToNextLevelButton> STOREYLINE_UNIQUE_NAME(nextLevel)("MoveToNextLevelButton");

// The handlers capture this, so their connections are kept in connections_, which OnDestroy
// clears.
void LevelDebug::Start() {
    if (auto* b = failButton.Get()) connections_ += b->onClick.Subscribe([this] { Fail(); });
    if (auto* b = restartButton.Get()) connections_ += b->onClick.Subscribe([this] { Restart(); });
    if (auto* b = completeButton.Get()) connections_ += b->onClick.Subscribe([this] { Complete(); });
}

void LevelDebug::Complete() {
    if (signalBus_) signalBus_->FireThroughInterfaces(LevelCompleting{});
}

void LevelDebug::Fail() {
    if (signalBus_) signalBus_->FireThroughInterfaces(LevelFailing{});
}

void LevelDebug::Restart() {
    if (signalBus_) signalBus_->FireThroughInterfaces(LevelRestarting{});
}

void MoveToNextLevelButton::Awake() {
    // The button must sit on the same object; without one the error is logged and nothing is
    // subscribed.
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("{0}: the next-level button has no button", gameObject().name());
        return;
    }
    connections_ += button->onClick.Subscribe([this] {
        // The bus is checked at each press, not when subscribing.
        if (signalBus_) signalBus_->Fire(MoveToNextLevel{});
    });
}

}  // namespace game
