/*
 * Binds the providers of the money case, the auto builder and the building booster, declares the
 * signals around their windows and chains those signals to their effects. A new floor or a
 * selected design variant leads, by its kind, either to a queued AutoBuilderWindow or straight to
 * a builder bot. BuildingLevelInstantiated and DesignVariantSelected are used here but not
 * declared here.
 */
#include "game/modules/ProvidersInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/design/DesignVariant.h"
#include "game/offers/ActivateBuildingBoosterCommand.h"
#include "game/offers/ConstructionOffers.h"
#include "game/offers/LevelOfferTargets.h"
#include "game/offers/OfferChecks.h"
#include "game/screens/gamewindows/GiveMoneyCaseRewardCommand.h"
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/flow/WaitCommands.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BuilderBotCommands.h"
#include "game/screens/gamewindows/MoneyCaseWindow.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/ui/windows/WindowCommands.h"
#include "game/abilities/collecting/Bags.h"

namespace game {

static const ModuleRegistration<ProvidersInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Providers, "ProvidersInstaller");

void ProvidersInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesAndSelfTo<MoneyCaseRewardProvider, IMoneyCaseRewardProvider>().AsSingle();
    // What the offers look at on the current level; shared by the providers and the bot commands.
    c.Bind<IOfferTargets>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<LevelOfferTargets>(cc); })
        .AsSingle();
    // Bound by its interface alone, unlike the providers around it, so users ask for
    // IAutoBuilderProvider and not for the class.
    c.BindInterfacesTo<AutoBuilderProvider, IAutoBuilderProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<BuildingBoosterProvider, IBuildingBoosterProvider>().AsSingle();

    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<BuildingBoosterButtonClicked>();
    bus.DeclareSignal<BuildingBoosterActivateWindowClosed>();
    bus.DeclareSignal<BuildingBoosterCollected>();
    bus.DeclareSignal<MoneyCaseWindowClosed>();
    bus.DeclareSignal<MoneyCaseCollected>();
    bus.DeclareSignal<AutoBuilderButtonClicked>();
    bus.DeclareSignal<AutoBuilderWindowClosed>();
    bus.DeclareSignal<SpawnBuilderBot>();
    bus.DeclareSignal<BotFinishedWork>();
    bus.DeclareSignal<BotBuy>();

    // A plain floor is offered a builder bot for an advert; a premium one gets the bot at once.
    BindSignalToCommand<BuildingLevelInstantiated>(c)
        .To<SimpleLevelDesignCheck>()
        .To<WaitBeforeAutoBuilderWindow>()
        .To<CreateQueuedWindowCommand<AutoBuilderWindow>>();
    // Both chains on this signal start for every new floor, so their checks must stay opposites;
    // otherwise one floor could get the offer and the bot together.
    BindSignalToCommand<BuildingLevelInstantiated>(c)
        .To<VipLevelDesignCheck>()
        .To<SpawnBuilderBotMultiStoreyBuildingCommand>();
    // One request runs both spawn commands in turn, while the premium chains each use only the
    // command for their own kind of building.
    BindSignalToCommand<SpawnBuilderBot>(c)
        .To<SpawnBuilderBotMultiStoreyBuildingCommand>()
        .To<SpawnBuilderBotDesignSelection>();
    BindSignalToCommand<BotFinishedWork>(c).To<RemoveBotCommand>();
    // The reward hangs on the collected signal and not on MoneyCaseWindowClosed, so closing the
    // window gives nothing through these chains. The building booster below follows the same rule.
    BindSignalToCommand<MoneyCaseCollected>(c).To<GiveMoneyCaseRewardCommand>();
    BindSignalToCommand<BuildingBoosterCollected>(c).To<ActivateBuildingBoosterCommand>();
    // The same for a one-storey building's design variant, a frame after the choice has taken effect.
    BindSignalToCommand<DesignVariantSelected>(c)
        .To<WaitFrameCommand>()
        .To<SimpleDesignSelectionCheck>()
        .To<WaitBeforeAutoBuilderWindow>()
        .To<CreateQueuedWindowCommand<AutoBuilderWindow>>();
    // The frame's wait has to stay ahead of the check, which could otherwise judge the design that
    // was in force before the selection.
    BindSignalToCommand<DesignVariantSelected>(c)
        .To<WaitFrameCommand>()
        .To<PremiumDesignSelectionCheck>()
        .To<SpawnBuilderBotDesignSelection>();
}

}  // namespace game
