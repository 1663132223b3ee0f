/*
 * Fires TestResidentsCount over the bus as a debug gain, and does nothing while no bus is set.
 */
#include "game/rewards/leveling/ResidentsGainingSettings.h"

#include "engine/di/SignalBus.h"
#include "game/rewards/leveling/ResidentsGainingSystem.h"

namespace game {

void ResidentsGainingSettings::GainResidents() {
    if (SignalBus) SignalBus->Fire(GainResident_DEBUG{TestResidentsCount});
}

}  // namespace game
