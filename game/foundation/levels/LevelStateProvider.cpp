/*
 * Turns level signals into a stored state: Initialize subscribes one handler per signal type, and
 * each handler passes its fixed state to SetStateTo.
 */
#include "game/foundation/levels/LevelStateProvider.h"

#include "game/foundation/levels/LevelSignals.h"

namespace game {

void LevelStateProvider::Initialize() {
    if (!signalBus_) return;
    auto on = [this]<class S>(LevelState state) {
        subscriptions_ += signalBus_->Subscribe<S>([this, state] { SetStateTo(state); });
    };
    on.template operator()<PrepareLevel>(LevelState::Preparing);
    on.template operator()<LevelReadyToStart>(LevelState::Prepared);
    on.template operator()<LevelStarted>(LevelState::Started);
    on.template operator()<LevelCompleting>(LevelState::Completing);
    on.template operator()<LevelFailing>(LevelState::Failing);
    on.template operator()<LevelCompleted>(LevelState::Completed);
    on.template operator()<LevelFailed>(LevelState::Failed);
}

void LevelStateProvider::SetStateTo(LevelState state) {
    LevelState old = current_;
    // A repeated state is recorded too: Started twice leaves both fields at Started and raises
    // nothing. Both fields are written before Invoke, so a listener that reads them sees the new
    // pair.
    previous_ = old;
    current_ = state;
    if (old != state) changed_.Invoke(old, state);
}

}  // namespace game
