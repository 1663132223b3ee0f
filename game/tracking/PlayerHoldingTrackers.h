#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// Tells the game when the player picks up a charger's plug and when it lets the plug go at a car.
class PlayerChargingTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerChargingTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connections connections_;
};

// Tells the game of every golf ball the cleaner in the player's own hands sucks up.
class PlayerVacuumCleaningTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override {
        connections_.Clear();
        vacuumed_.Disconnect();
    }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerVacuumCleaningTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connections connections_;
    engine::Connection vacuumed_;
};

// Tells the game of every garbage bag the player's hands let go of.
class PlayerGarbageTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { finished_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerGarbageTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection finished_;
};

// Tells the game of every piece of litter the player's trash catcher takes.
class PlayerTrashTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { taken_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerTrashTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection taken_;
};

}  // namespace game
