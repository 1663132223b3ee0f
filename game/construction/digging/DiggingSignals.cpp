/*
 * Declares the signal for a finished digging layer on the given bus.
 */
#include "game/construction/digging/DiggingSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareDiggingSignals(engine::di::SignalBus& bus) { bus.DeclareSignal<GroundDiggingLayerFinished>(); }

}  // namespace game
