#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Elevator;
class ElevatorLevels;
class ElevationZone;

// One segment of the shaft, with a zone at each end and the two heights a ride stops at.
class ElevatorLevel : public engine::Component {
public:
    int Index = 0;
    engine::Ref<ElevationZone> TopElevationZone;
    engine::Ref<ElevationZone> BottomElevationZone;
    engine::Ref<engine::GameObject> Top;
    engine::Ref<engine::GameObject> Bottom;

    void Initialize(Elevator& elevator, ElevatorLevels& levels);
    void EnableZones() { SetZonesActive(true); }
    void DisableZones() { SetZonesActive(false); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Index", &ElevatorLevel::Index)
            .Field("TopElevationZone", &ElevatorLevel::TopElevationZone)
            .Field("BottomElevationZone", &ElevatorLevel::BottomElevationZone)
            .Field("Top", &ElevatorLevel::Top)
            .Field("Bottom", &ElevatorLevel::Bottom);
    }

private:
    void SetZonesActive(bool active);
};

}  // namespace game
