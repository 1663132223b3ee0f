/*
 * Keeps one time counter for the whole run and one for the level, and binds both in the container.
 * LevelStarted initializes the level counter again, and ILevelEnding pauses it.
 */
#include "game/foundation/timers/TimeCounterService.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelSignals.h"

namespace game {

// ITimeCounter is bound without AsSingle, so the two Resolve calls give level and total separate
// counters.
TimeCounterService::TimeCounterService(engine::di::Container& container)
    : TimeCounterService(container.Resolve<engine::di::SignalBus>(), container.Resolve<ITimeCounter>(),
                         container.Resolve<ITimeCounter>()) {}

void TimeCounterService::Initialize() {
    total_.Initialize();
    subscriptions_ += bus_.Subscribe<LevelStarted>([this] { level_.Initialize(); });
    subscriptions_ += bus_.Subscribe<ILevelEnding>([this] { level_.Pause(); });
}

void BindTimeCounters(engine::di::Container& container) {
    container.Bind<ITimeCounter>().To<TimeCounter>();
    container.BindInterfacesTo<TimeCounterService, ITimeCounterService, engine::di::IInitializable>().AsSingle();
}

}  // namespace game
