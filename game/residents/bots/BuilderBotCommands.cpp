#include "game/residents/bots/BuilderBotCommands.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/residents/bots/BotSetup.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/IBotsFactory.h"

namespace game {

void SpawnBuilderBotOn(IOfferTargets& targets, BuildingLevel& floor, CollectablesPalette* moneyTo) {
    auto* setup = floor.gameObject().GetComponent<BotSetup>();
    IBotsFactory* factory = targets.BotsFactory();
    if (!setup || !setup->BotPlace || !factory) {
        engine::Log::Warning("Floor {0} has no bot place or no bots can be made; no builder bot comes",
                             floor.gameObject().name());
        return;
    }
    IBuilderBot* bot = factory->CreateBuilderBot(setup->BotPlace->transform());
    if (!bot) return;
    bot->WorkOn(floor);
    setup->Bot = &bot->Object();
    bot->DeliverMoneyTo(moneyTo);
}

void SpawnBuilderBotMultiStoreyBuildingCommand::Execute() {
    if (!Provider || !Targets || !Provider->MultiStoreyBuildingCheck()) return;
    if (BuildingLevel* floor = Targets->LastFloor())
        SpawnBuilderBotOn(*Targets, *floor, Targets->BuildingMoneyPalette());
}

void SpawnBuilderBotDesignSelection::Execute() {
    if (!Provider || !Targets || !Provider->OneStoreyBuildingsCheck()) return;
    for (BuildingLevel* floor : Targets->OneStoreyFloors())
        if (floor && floor->gameObject().activeInHierarchy() && !floor->Completed) {
            SpawnBuilderBotOn(*Targets, *floor, Targets->PassiveIncomePalette());
            return;
        }
}

void RemoveBotCommand::Execute() {
    if (Signal && Signal->Bot) engine::Destroy(Signal->Bot.Get());
}

}  // namespace game
