#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// Tells the game each time the player picks up or puts down a carried product.
class PlayerStackHolderTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerStackHolderTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection added_;
    engine::Connection decreased_;
};

}  // namespace game
