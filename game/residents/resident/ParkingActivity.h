#pragma once

#include "engine/core/Routine.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/resident/ResidentStateMachine.h"

#include <string>

namespace game {

// Waiting in a bay for the car's charge: complains while no plug is in, cheers near the end and, once
// it is full, gets into the car and is gone.
class ParkingActivity : public ActivityState<ParkingActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animatorController", &ParkingActivity::animatorController)
            .Field("tickDelay", &ParkingActivity::tickDelay);
    }
    void Enter() override;
    void Exit() override;

    std::string animatorController;
    float tickDelay = 1;

private:
    engine::Routine Wait();
    engine::RoutineHandle routine_;
};

}  // namespace game
