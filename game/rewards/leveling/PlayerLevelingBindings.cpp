/*
 * Binds the leveling, experience and residents systems as singles and declares the signals they
 * answer or fire. BindPlayerLeveling resolves the settings and the signal bus at once, so both
 * must be resolvable before it is called. The saver is bound by a separate function, and must be
 * resolvable by the time PlayerLevelingSystem is built from the container.
 */
#include "game/rewards/leveling/PlayerLevelingBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/rewards/leveling/ExperienceGainingSystem.h"
#include "game/rewards/leveling/PlayerLevelingSystem.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/rewards/leveling/ResidentsGainingSystem.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

void BindPlayerLeveling(engine::di::Container& c) {
    // The settings' debug button credits experience through the bus, so they are injected like a service.
    c.Inject(c.Resolve<PlayerLevelingSettings>());
    c.BindInterfacesTo<PlayerLevelingSystem, IPlayerLevelingSystem>().AsSingle();
    c.BindInterfacesTo<ExperienceGainingSystem, IExperienceGainingSystem>().AsSingle();
    c.BindInterfacesTo<ResidentsGainingSystem, IResidentsGainingSystem>().AsSingle();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<PlayerGainedExperience>();
    bus.DeclareSignal<PlayerLevelUp>();
    bus.DeclareSignal<GainResident_DEBUG>();
}

// Bound as itself too, because PlayerLevelingSystem resolves the saver by its concrete type.
void BindPlayerLevelingSaver(engine::di::Container& c) { c.BindInterfacesAndSelfTo<PlayerLevelingSaver>().AsSingle(); }

}  // namespace game
