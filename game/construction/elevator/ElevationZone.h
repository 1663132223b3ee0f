#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/elevator/LevelPosition.h"

namespace game {

class ElevatorLevel;
class ElevatorLevels;

// One end of an elevator level: a rider walking in is taken up or down from here.
class ElevationZone : public engine::Component {
public:
    game::LevelPosition LevelPosition = game::LevelPosition::Bottom;
    engine::Ref<ElevatorLevel> Level;
    engine::Ref<ElevatorLevels> Levels;
    // Where the rider's platform stands at the start of a ride.
    engine::Ref<engine::GameObject> ElevationPoint;
    // Where an arriving rider walks to before it is given back its control.
    engine::Ref<engine::GameObject> AfterElevationPoint;
    // The resting platform, shown where the platform waits.
    engine::Ref<engine::GameObject> fakePlatform;

    engine::GameObject* FakePlatform() const { return fakePlatform.Get(); }
    void Initialize(ElevatorLevel& level, ElevatorLevels& levels);

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelPosition", &ElevationZone::LevelPosition)
            .Field("Level", &ElevationZone::Level)
            .Field("Levels", &ElevationZone::Levels)
            .Field("ElevationPoint", &ElevationZone::ElevationPoint)
            .Field("AfterElevationPoint", &ElevationZone::AfterElevationPoint)
            .Field("fakePlatform", &ElevationZone::fakePlatform);
    }
};

}  // namespace game
