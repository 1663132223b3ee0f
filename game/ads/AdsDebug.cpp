/*
 * Turns the debug action into a signal on the injected bus, and does nothing without one.
 */
#include "game/ads/AdsDebug.h"

#include "game/foundation/levels/LevelSignals.h"

namespace game {

void AdsDebug::ShowDebugAd() {
    if (SignalBus) SignalBus->Fire<game::ShowDebugAd>();
}

}  // namespace game
