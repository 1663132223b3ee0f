/*
 * Links a level with its two zones. Initialize gives each zone its way back to the level and the
 * shaft, and SetZonesActive switches the zones' whole objects, so both ends go on or off together.
 */
#include "game/construction/elevator/ElevatorLevel.h"

#include "engine/core/Reflection.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/ElevatorLevels.h"

namespace game {

static const engine::ComponentRegistration<ElevatorLevel> STOREYLINE_UNIQUE_NAME(registration)("ElevatorLevel");
static const engine::ComponentRegistration<ElevationZone> STOREYLINE_UNIQUE_NAME(zoneRegistration)("ElevationZone");

void ElevationZone::Initialize(ElevatorLevel& level, ElevatorLevels& levels) {
    Level = &level;
    Levels = &levels;
}

void ElevatorLevel::Initialize(Elevator&, ElevatorLevels& levels) {
    // Either end may be unset and is then skipped, so a level with a single zone works too.
    for (auto* zone : {TopElevationZone.Get(), BottomElevationZone.Get()})
        if (zone) zone->Initialize(*this, levels);
}

void ElevatorLevel::SetZonesActive(bool active) {
    for (auto* zone : {TopElevationZone.Get(), BottomElevationZone.Get()})
        if (zone) zone->gameObject().SetActive(active);
}

}  // namespace game
