#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// Tells the game of every swimming ring the player lifts out of the pool.
class PlayerCollectedSwimmingCircleTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { lifted_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerCollectedSwimmingCircleTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection lifted_;
};

// Tells the game of every cut the player's mower saw makes into a bush.
class PlayerMowingTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { cut_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerMowingTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection cut_;
};

}  // namespace game
