/*
 * Registers the offer services in the container, declares the signals they work with and ties
 * three of those signals to commands. It runs in that order, and the container must already be
 * able to resolve the SignalBus.
 */
#include "game/construction/offers/OfferBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/offers/ActivateBuildingBoosterCommand.h"
#include "game/construction/offers/ConstructionOffers.h"
#include "game/construction/offers/LevelOfferTargets.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BuilderBotCommands.h"
#include "game/ui/gamewindows/OfferWindows.h"
#include "game/unit/collecting/Bags.h"

namespace game {

void BindConstructionOffers(engine::di::Container& c) {
    c.Bind<IOfferTargets>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<LevelOfferTargets>(cc); })
        .AsSingle();
    c.BindInterfacesTo<AutoBuilderProvider, IAutoBuilderProvider>().AsSingle();
    // Bound under its own type as well as the interface, so it can also be resolved as
    // BuildingBoosterProvider; the builder provider above is bound by interface only.
    c.BindInterfacesAndSelfTo<BuildingBoosterProvider, IBuildingBoosterProvider>()
        .AsSingle();

    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<BuildingBoosterButtonClicked>();
    bus.DeclareSignal<BuildingBoosterActivateWindowClosed>();
    bus.DeclareSignal<BuildingBoosterCollected>();
    bus.DeclareSignal<AutoBuilderButtonClicked>();
    bus.DeclareSignal<AutoBuilderWindowClosed>();
    bus.DeclareSignal<SpawnBuilderBot>();
    bus.DeclareSignal<BotFinishedWork>();
    // Declared without a command here, like the button and window signals above.
    bus.DeclareSignal<BotBuy>();

    // One signal carries two commands: a request for a bot reaches both the spawning on the
    // multi-storey building and the design selection.
    BindSignalToCommand<SpawnBuilderBot>(c)
        .To<SpawnBuilderBotMultiStoreyBuildingCommand>()
        .To<SpawnBuilderBotDesignSelection>();
    BindSignalToCommand<BotFinishedWork>(c).To<RemoveBotCommand>();
    BindSignalToCommand<BuildingBoosterCollected>(c).To<ActivateBuildingBoosterCommand>();
}

}  // namespace game
