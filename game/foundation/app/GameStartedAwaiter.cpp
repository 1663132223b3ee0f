#include "game/foundation/app/GameStartedAwaiter.h"

#include "game/foundation/app/AppSignals.h"

namespace game {

void GameStartedAwaiter::Initialize() {
    subscription_ = signalBus_->Subscribe<GameSceneLoaded>([this] { OnGameSceneLoaded(); });
}

void GameStartedAwaiter::ExecuteAfterGameStarted(std::function<void()> action) {
    if (gameStarted_) {
        action();
        return;
    }
    pending_.push_back(std::move(action));
}

void GameStartedAwaiter::OnGameSceneLoaded() {
    gameStarted_ = true;
    // An action may queue another; by now it runs at once, so the list only shrinks.
    auto actions = std::move(pending_);
    pending_.clear();
    for (auto& action : actions) action();
}

}  // namespace game
