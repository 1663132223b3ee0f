/*
 * Declares the level flow signals on a bus. This has to come before the level code fires them,
 * because the level area and the completing zone check for a declaration and stay silent without
 * one.
 */
#include "game/foundation/levels/LevelSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareLevelSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<PrepareLevel>();
    bus.DeclareSignal<LevelReadyToStart>();
    bus.DeclareSignal<LevelStarted>();
    bus.DeclareSignal<LevelCompleting>();
    bus.DeclareSignal<LevelCompleted>();
    bus.DeclareSignal<LevelFailing>();
    bus.DeclareSignal<LevelFailed>();
    bus.DeclareSignal<LevelRestarting>();
    bus.DeclareSignal<SwitchingToHome>();
    bus.DeclareSignal<SwitchingToGame>();
    bus.DeclareSignal<SwitchToSettings>();
    bus.DeclareSignal<SkippingHome>();
    // The interfaces are declared beside the concrete signals, so one ILevelEnding subscription
    // can cover completing, failing and restarting when they are fired through their interfaces.
    bus.DeclareSignal<ILevelEnding>();
    bus.DeclareSignal<ILevelEnded>();
    bus.DeclareSignal<LevelInitialized>();
    bus.DeclareSignal<ShowDebugAd>();
    bus.DeclareSignal<MoveToNextLevel>();
    bus.DeclareSignal<ResetLevelRelated>();
    bus.DeclareSignal<LevelCompletingZoneUpdated>();
    bus.DeclareSignal<LevelCompletedWindowOpened>();
}

}  // namespace game
