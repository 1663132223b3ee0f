#pragma once

#include "engine/core/Event.h"
#include "game/construction/elevator/LevelPosition.h"

namespace engine {
class Transform;
}

namespace game {

class ElevationZone;

// Whatever rides the elevator: the player and the bots.
class IElevatable {
public:
    virtual ~IElevatable() = default;
    // A ride began in that zone.
    virtual engine::Event<ElevationZone&>& EnteredElevationZone() = 0;
    // A ride ended; the zone is where it arrived.
    virtual engine::Event<ElevationZone&>& ExitedElevationZone() = 0;
    virtual engine::Transform& Transform() = 0;
    virtual game::LevelPosition LevelPosition() const = 0;
    virtual void SetLevelPosition(game::LevelPosition position) = 0;
    virtual void ElevatingStarted() = 0;
    virtual void ElevatingStopped(game::LevelPosition position) = 0;
};

}  // namespace game
