#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// Tells the game of every section the player completes (sounds, camera shakes, experience).
class PlayerSectionCompletingTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerSectionCompletingTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection completed_;
};

}  // namespace game
