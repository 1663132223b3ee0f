/*
 * Registers two installers, each under its own module order. One binds the animation services and
 * the settings they read; the other resolves the signal bus and declares the section, stage,
 * palette and collecting signals on it. The services with dependencies are made by lambdas that
 * resolve them from the container passed in, so asking for BuildingAnimations also brings in its
 * settings and BaseAnimations.
 */
#include "game/construction/ConstructionInstallers.h"

#include "engine/di/SignalBus.h"
#include "game/construction/animations/BaseAnimations.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/animations/BuildingParticles.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/WindowSection.h"
#include "game/construction/stages/StageSignals.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ui/animations/TextAnimations.h"
#include "game/unit/collecting/Bags.h"

namespace game {

static const ModuleRegistration<AnimationsInstaller> animations(ModuleOrder::Animations, "AnimationsInstaller");
static const ModuleRegistration<MainInstaller> main(ModuleOrder::Main, "MainInstaller");

void AnimationsInstaller::InstallBindings() {
    auto& c = container();
    // The settings installer is not built yet; these assets come with the services that read them.
    FromResourceSettings<BuildingAnimationsSettings>(c, "Settings/Game");
    FromResourceSettings<BuildingParticlesSettings>(c, "Settings/Game");
    FromResourceSettings<WindowsBuildingSettings>(c, "Settings/Game");

    c.Bind<BaseAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<BaseAnimations>(cc.Resolve<ICoroutineProvider>());
        })
        .AsSingle();
    c.Bind<BuildingAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            // BuildingAnimations stores both arguments by reference, so the settings and the
            // BaseAnimations resolved here must outlive it.
            return std::make_shared<BuildingAnimations>(cc.Resolve<BuildingAnimationsSettings>(),
                                                        cc.Resolve<BaseAnimations>());
        })
        .AsSingle();
    c.Bind<BuildingParticles>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<BuildingParticles>(cc.Resolve<BuildingParticlesSettings>(),
                                                       cc.Resolve<ParticlesPool>());
        })
        .AsSingle();
    c.Bind<TextAnimations>().AsSingle();
}

void MainInstaller::InstallBindings() {
    // Resolved while installing and not in a factory lambda, so the bus must already be bound when
    // this installer runs.
    auto& bus = container().Resolve<engine::di::SignalBus>();
    DeclareSectionSignals(bus);
    DeclareStageSignals(bus);
    DeclarePaletteSignals(bus);
    DeclareCollectingSignals(bus);
}

}  // namespace game
