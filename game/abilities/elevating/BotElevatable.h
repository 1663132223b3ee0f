#pragma once

#include "engine/core/Ref.h"
#include "game/abilities/elevating/Elevatable.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

// A bot's rides: its navigation agent is off for the ride and picks up the body's speed after it.
class BotElevatable : public Elevatable {
public:
    void ElevatingStarted() override;
    void ElevatingStopped(game::LevelPosition position) override;

    template <class R>
    static void Reflect(R& r) {
        Elevatable::Reflect(r);
    }

protected:
    void OnCreated() override;
    void OnElevatingStarted() override {}
    void OnElevatingStopped() override {}

private:
    engine::Ref<engine::NavMeshAgent> agent_;
};

}  // namespace game
