/*
 * Declares the two section signals, SegmentStaged and SectionCompleted, on the given bus.
 */
#include "game/construction/sections/SectionSignals.h"

#include "engine/di/SignalBus.h"

namespace game {

void DeclareSectionSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<SegmentStaged>();
    bus.DeclareSignal<SectionCompleted>();
}

}  // namespace game
