#pragma once

#include "game/abilities/elevating/Elevatable.h"

namespace game {

// The player's rides tell the game, which switches gameplay input off for the ride and on again after.
class PlayerElevatable : public Elevatable {
public:
    void ElevatingStarted() override;
    void ElevatingStopped(game::LevelPosition position) override;

    template <class R>
    static void Reflect(R& r) {
        Elevatable::Reflect(r);
    }

protected:
    void OnElevatingStarted() override;
    void OnElevatingStopped() override;
};

}  // namespace game
