/*
 * Fills the dependency container in three modules: animation services, signals with their command
 * chains, and factories. Services and factories are mostly bound through lambdas that look up
 * their dependencies when the container builds the object, so a dependency may be bound after the
 * service that needs it. The signal bus is the exception: it is resolved during installation and
 * must already be there. Signals are declared before the chains that react to them are bound.
 */
#include "game/modules/ConstructionInstallers.h"

#include "engine/di/SignalBus.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/ActivitySignals.h"
#include "game/animations/BaseAnimations.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/design/DesignVariant.h"
#include "game/construction/digging/DiggingSignals.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/construction/floors/BuildingLevelFactories.h"
#include "game/construction/furniture/FurnitureAnimations.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/flow/LevelGoal.h"
#include "game/construction/flow/LevelPart.h"
#include "game/construction/onestorey/BaseBuilding.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/WindowSection.h"
#include "game/construction/stages/StageSignals.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZoneFactory.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/rewards/droppers/CollectableDropperObservable.h"
#include "game/economy/drops/DropAnimations.h"
#include "game/economy/drops/DropAnimationsSettings.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/rewards/leveling/ResidentsGainingSettings.h"
#include "game/rewards/leveling/ResidentsGainingSystem.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/economy/wallets/Currencies.h"
#include "game/foundation/activators/ComponentsFactory.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/residents/bots/BotBindings.h"
#include "game/residents/activity/ActivityCoreSignals.h"
#include "game/residents/resident/ResidentBindings.h"
#include "game/ui/animations/TextAnimations.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/screens/gamewindows/LevelGoalReachedWindow.h"
#include "game/screens/gamewindows/WindowViewsBindings.h"
#include "game/screens/gamewindows/ShakeCurrencyView.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/ui/windows/WindowCommands.h"
#include "game/abilities/collecting/Bags.h"
#include "game/abilities/holding/HoldableDropZoneSaveable.h"

namespace game {

// These static objects register the installers during static initialisation, so no code here calls
// them directly. The ModuleOrder value states each installer's place among the modules.
static const ModuleRegistration<AnimationsInstaller> STOREYLINE_UNIQUE_NAME(animations)(ModuleOrder::Animations, "AnimationsInstaller");
static const ModuleRegistration<MainInstaller> STOREYLINE_UNIQUE_NAME(main)(ModuleOrder::Main, "MainInstaller");
static const ModuleRegistration<FactoriesInstaller> STOREYLINE_UNIQUE_NAME(factories)(ModuleOrder::Factories, "FactoriesInstaller");

// The Bind calls in this method supply no settings type. Each settings object resolved in a lambda
// has to be bound elsewhere by the time its service is built.
void AnimationsInstaller::InstallBindings() {
    auto& c = container();
    // ICoroutineProvider is looked up inside the lambda, so this binding can be made before the
    // provider's own.
    c.Bind<BaseAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<BaseAnimations>(cc.Resolve<ICoroutineProvider>());
        })
        .AsSingle();
    // Takes the BaseAnimations bound above; since that is AsSingle, this service and
    // ElevatorAnimations work with the same instance.
    c.Bind<BuildingAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<BuildingAnimations>(cc.Resolve<BuildingAnimationsSettings>(),
                                                        cc.Resolve<BaseAnimations>());
        })
        .AsSingle();
    // Needs a ParticlesPool besides its settings, and Resolve treats both as required.
    c.Bind<BuildingParticles>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<BuildingParticles>(cc.Resolve<BuildingParticlesSettings>(),
                                                       cc.Resolve<ParticlesPool>());
        })
        .AsSingle();
    c.Bind<ElevatorAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<ElevatorAnimations>(cc.Resolve<ElevatorSettings>(), cc.Resolve<BaseAnimations>());
        })
        .AsSingle();
    // TryResolve yields a null pointer when no IUIFactory is bound, so this service can be built
    // without a UI. It has to be ready for that null, while its settings stay mandatory.
    c.Bind<CollectableAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<CollectableAnimations>(cc.Resolve<CollectableAnimationsSettings>(),
                                                           cc.TryResolve<IUIFactory>());
        })
        .AsSingle();
    // Has no factory lambda, so the container creates it without arguments chosen here.
    c.Bind<TextAnimations>().AsSingle();
    c.Bind<DropAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<DropAnimations>(cc.Resolve<DropAnimationsSettings>());
        })
        .AsSingle();
    c.Bind<FurnitureAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<FurnitureAnimations>(cc.Resolve<FurnitureAnimationsSettings>());
        })
        .AsSingle();
    // The helper receives the same container, so its bindings join the ones made here.
    BindGarbageAnimations(c);
    // The UI factory is optional here too: the animation may receive null for it, but never for
    // its settings.
    c.Bind<ResidentsGainingAnimation>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<ResidentsGainingAnimation>(cc.Resolve<ResidentsGainingSettings>(),
                                                               cc.TryResolve<IUIFactory>());
        })
        .AsSingle();
}

void MainInstaller::InstallBindings() {
    auto& c = container();
    // This lookup runs at once, not in a deferred lambda, so SignalBus must be bound before this
    // installer runs.
    auto& bus = c.Resolve<engine::di::SignalBus>();
    // building
    bus.DeclareSignal<SegmentStaged>();
    bus.DeclareSignal<BuildingLevelCompleted>();
    bus.DeclareSignal<OneStoreyBuildingLevelCompleted>();
    bus.DeclareSignal<StageCompleted>();
    bus.DeclareSignal<SectionCompleted>();
    bus.DeclareSignal<HintableStageActivated>();
    bus.DeclareSignal<HintableStageDeactivated>();
    bus.DeclareSignal<BuildingLevelInstantiated>();
    // This helper, like the golf and swimming pool ones below, takes the bus instead of the
    // container, so it declares its group of signals on the same bus.
    DeclareParkingLotSignals(bus);
    // currencies
    bus.DeclareSignal<NotEnoughKeys>();
    bus.DeclareSignal<LeaveKeyZone>();
    bus.DeclareSignal<NotEnoughMoney>();
    bus.DeclareSignal<LeaveMoneyZone>();
    bus.DeclareSignal<GainResident_DEBUG>();
    DeclareGolfSignals(bus);
    DeclareSwimmingPoolSignals(bus);
    // level completion
    bus.DeclareSignal<LevelCompletingZoneUpdated>();
    // Declared here because the first command chain below is bound to it.
    bus.DeclareSignal<LevelGoalReached>();
    bus.DeclareSignal<LevelCompletedWindowOpened>();
    // others
    bus.DeclareSignal<VehicleBought>();
    bus.DeclareSignal<BuyCompleted>();
    bus.DeclareSignal<LevelPartUnlocked>();
    bus.DeclareSignal<DropZoneUsed>();
    bus.DeclareSignal<CollectedFromCollectablePalette>();
    bus.DeclareSignal<GardenUpdated>();
    bus.DeclareSignal<DesignVariantSelected>();
    bus.DeclareSignal<GroundDiggingLayerFinished>();
    bus.DeclareSignal<OldHouseCompleted>();
    bus.DeclareSignal<CollectedFromCollectableDropper>();
    bus.DeclareSignal<ObjectActivated>();
    bus.DeclareSignal<AddToProductStack>();
    bus.DeclareSignal<DecreaseFromProductStack>();
    bus.DeclareSignal<ProductionStationFinishedPrepare>();
    bus.DeclareSignal<GardenBoxConvertedToBush>();
    bus.DeclareSignal<GardenBushParentCompleted>();
    bus.DeclareSignal<BaseBuildingUpdated>();
    bus.DeclareSignal<GardenBushNew>();

    // The chains come after all the declarations above, so the signals they name are already known
    // to the bus. A new chain needs its signal declared first as well.
    BindSignalToCommand<LevelGoalReached>(c).To<ShowLevelGoalReachedCommand>();
    // A zone or gate the player cannot pay says so while the player stands in it, and the balance shakes.
    BindSignalToCommand<NotEnoughKeys>(c).To<CreateWindow<NotEnoughKeysWindow>>().To<ShakeKeyCurrencyView>();
    // Must name the same window type as the chain above, or leaving the zone would not close what
    // entering it opened.
    BindSignalToCommand<LeaveKeyZone>(c).To<CloseWindow<NotEnoughKeysWindow>>();
    // The money pair mirrors the key pair with its own window and balance view. Only the shortage
    // signal shakes the balance; the leave signal just closes the window.
    BindSignalToCommand<NotEnoughMoney>(c).To<CreateWindow<NotEnoughMoneyWindow>>().To<ShakeMoneyCurrencyView>();
    BindSignalToCommand<LeaveMoneyZone>(c).To<CloseWindow<NotEnoughMoneyWindow>>();
}

// Most factories here are given the container itself, because what they create may need
// dependencies that are not known at this point.
void FactoriesInstaller::InstallBindings() {
    auto& c = container();
    // Consumers ask for the interface, so the concrete class can be replaced on this line alone.
    c.Bind<IComponentsFactory>().To<ComponentsFactory>().AsSingle();
    // The lambda receives the container as cc and passes it on; it captures nothing from this
    // method, so it does not depend on the local c once installation is over.
    c.Bind<BuildingLevelBaseFactory>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<BuildingLevelBaseFactory>(cc); })
        .AsSingle();
    c.Bind<BuildingLevelFactory>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<BuildingLevelFactory>(cc); })
        .AsSingle();
    // Separate from the KeyBuyZoneFactory below: each is bound under its own class, so callers
    // pick the kind of zone by the type they request.
    c.Bind<BuyingZoneFactory>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<BuyingZoneFactory>(cc); })
        .AsSingle();
    c.Bind<KeyBuyZoneFactory>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<KeyBuyZoneFactory>(cc); })
        .AsSingle();
    // This factory gets a pointer to the settings instead of the container. The address comes from
    // a reference returned by Resolve, so it is not null, and the factory sees the container's
    // object, not a copy made here.
    c.Bind<DesignVariantViewsFactory>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<DesignVariantViewsFactory>(&cc.Resolve<DesignSelectionSettings>());
        })
        .AsSingle();
    // The remaining factories are bound by helpers that add to the same container. Being plain
    // calls, they run during installation, in this order.
    BindResidentFactory(c);
    BindWindowViewsFactories(c);
    BindSwimmingCircleFactory(c);
    BindBots(c);
    BindFlatResidentFactory(c);
}

}  // namespace game
