/*
 * Relays the engine's pause, focus and quit notices to subscribers: each notice method invokes the
 * matching event with the value it received, if any. Listeners can depend on the interface alone
 * and reach the events through it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class IApplicationEventsTracker {
public:
    virtual ~IApplicationEventsTracker() = default;
    virtual engine::Event<bool>& ApplicationPause() = 0;  // true when paused, false on resume
    virtual engine::Event<>& ApplicationQuitting() = 0;
    virtual engine::Event<bool>& ApplicationFocus() = 0;  // true when focus is gained
};

// Turns the engine's application notices into events.
class ApplicationEventsTracker : public engine::Component, public IApplicationEventsTracker {
public:
    engine::Event<bool>& ApplicationPause() override { return pause_; }
    engine::Event<>& ApplicationQuitting() override { return quitting_; }
    engine::Event<bool>& ApplicationFocus() override { return focus_; }

    void OnApplicationPause(bool paused) override { pause_.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { focus_.Invoke(focused); }
    void OnApplicationQuit() override { quitting_.Invoke(); }

private:
    // The accessors return references to these members, so a reference must not be used after the
    // tracker is destroyed.
    engine::Event<bool> pause_;
    engine::Event<> quitting_;
    engine::Event<bool> focus_;
};

}  // namespace game
