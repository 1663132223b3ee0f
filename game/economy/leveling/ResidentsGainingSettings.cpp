/*
 * Fires a GainResident_DEBUG signal that carries TestResidentsCount, and does nothing while no
 * SignalBus is set.
 */
#include "game/economy/leveling/ResidentsGainingSettings.h"

#include "engine/di/SignalBus.h"
#include "game/economy/leveling/ResidentsGainingSystem.h"

namespace game {

void ResidentsGainingSettings::GainResidents() {
    if (SignalBus) SignalBus->Fire(GainResident_DEBUG{TestResidentsCount});
}

}  // namespace game
