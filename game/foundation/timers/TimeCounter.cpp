/*
 * Hooks the counter into the current world's Update phase and feeds it unscaled frame time.
 */
#include "game/foundation/timers/TimeCounter.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

TimeCounter::TimeCounter() {
    // Made without a current world, the counter gets no frame hook and advances only when Tick is
    // called.
    if (engine::World::HasCurrent())
        frame_ = engine::World::Current().OnPhase(engine::Phase::Update, 1000, [this] { Tick(); });
}

void TimeCounter::Tick() { Tick(engine::Time::unscaledDeltaTime()); }

}  // namespace game
