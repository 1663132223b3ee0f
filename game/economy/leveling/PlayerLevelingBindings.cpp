/*
 * Wires player leveling into the container: one shared instance each of the leveling and
 * experience-gaining systems, their settings taken from "Settings/Game", and the two signals of
 * the feature. The saver is bound by a separate function, so a container that needs saving takes
 * both calls.
 */
#include "game/economy/leveling/PlayerLevelingBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/leveling/ExperienceGainingSystem.h"
#include "game/economy/leveling/PlayerLevelingSystem.h"
#include "game/foundation/app/BinderExtensions.h"

namespace game {

void BindPlayerLeveling(engine::di::Container& c) {
    c.Inject(FromResourceSettings<PlayerLevelingSettings>(c, "Settings/Game"));
    c.BindInterfacesTo<PlayerLevelingSystem, IPlayerLevelingSystem>().AsSingle();
    FromResourceSettings<ExperienceGainingSettings>(c, "Settings/Game");
    c.BindInterfacesTo<ExperienceGainingSystem, IExperienceGainingSystem>().AsSingle();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<PlayerGainedExperience>();
    bus.DeclareSignal<PlayerLevelUp>();
}

void BindPlayerLevelingSaver(engine::di::Container& c) { c.BindInterfacesAndSelfTo<PlayerLevelingSaver>().AsSingle(); }

}  // namespace game
