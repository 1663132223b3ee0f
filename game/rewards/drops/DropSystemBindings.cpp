#include "game/rewards/drops/DropSystemBindings.h"

#include "engine/di/SignalBus.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/rewards/drops/DropSystem.h"
#include "game/foundation/app/BinderExtensions.h"

namespace game {

void BindDropSystem(engine::di::Container& c) {
    // The signals it answers; construction declares the staged segment too, which is harmless twice.
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<DropSourceInvoked>();
    bus.DeclareSignal<SegmentStaged>();
    c.BindInterfacesAndSelfTo<DropSystem, IDropSystem, engine::di::IInitializable>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<DropSystem>(cc); })
        .AsSingle();
}

}  // namespace game
