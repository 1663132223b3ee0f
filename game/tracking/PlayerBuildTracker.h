#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// Tells the game of every building step the player takes (sounds, haptics).
class PlayerBuildTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerBuildTracker::SignalBus_);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection built_;
};

}  // namespace game
