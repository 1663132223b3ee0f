#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The golf vacuum nozzle the player holds. It tells its holder each time a sucked-up ball reaches it.
class VacuumCleaner : public engine::Component {
public:
    engine::Event<> VacuumedBall;

    // A ball has reached the nozzle.
    void BallReached() { VacuumedBall.Invoke(); }

    template <class R>
    static void Reflect(R& r) {
        r.Method("BallReached", &VacuumCleaner::BallReached);
    }
};

}  // namespace game
