#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"

#include <functional>
#include <vector>

namespace game {

class IGameStartedAwaiter {
public:
    virtual ~IGameStartedAwaiter() = default;
    // Runs the action now when the game scene is loaded, else once it is, in the order queued.
    virtual void ExecuteAfterGameStarted(std::function<void()> action) = 0;
};

class GameStartedAwaiter : public IGameStartedAwaiter, public engine::di::IInitializable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GameStartedAwaiter::signalBus_);
    }
    void Initialize() override;
    void ExecuteAfterGameStarted(std::function<void()> action) override;
    bool gameStarted() const { return gameStarted_; }

private:
    void OnGameSceneLoaded();

    engine::di::SignalBus* signalBus_ = nullptr;
    std::vector<std::function<void()>> pending_;
    bool gameStarted_ = false;
    engine::Connection subscription_;
};

}  // namespace game
