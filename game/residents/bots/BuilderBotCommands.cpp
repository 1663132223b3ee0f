/*
 * Grants and removes the temporary builder bot. Each spawn command asks the provider whether its
 * offer applies, picks a floor and a money pile from the targets, and leaves the rest to SpawnOn.
 * The new bot is tied to that floor through its searchers and recorded in the floor's BotSetup.
 * RemoveBotCommand ends its life by destroying the object of the bot named in the signal.
 */
#include "game/residents/bots/BuilderBotCommands.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/residents/bots/BotSetup.h"
#include "game/residents/bots/IBotsFactory.h"
#include "game/abilities/building/ClosestSectionSearcher.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/abilities/collecting/Bags.h"
#include "game/abilities/collecting/ClosestCollectableSearcher.h"
#include "game/unit/movement/Unit.h"

namespace game {

void SpawnBuilderBotCommand::InitSearchers(BuildingLevel& level, Bot& bot) {
    if (auto* sections = bot.gameObject().GetComponentInChildren<ClosestSectionSearcher>()) sections->Init(&level);
    if (auto* pickups = bot.gameObject().GetComponentInChildren<ClosestCollectableSearcher>()) pickups->Init(&level);
}

void SpawnBuilderBotCommand::SpawnOn(BuildingLevel& floor, CollectablesPalette* moneyTo) {
    auto* setup = floor.gameObject().GetComponent<BotSetup>();
    IBotsFactory* factory = Targets ? Targets->BotsFactory() : nullptr;
    if (!setup || !setup->BotPlace || !factory) {
        engine::Log::Warning("Floor {0} has no bot place or no bots can be made; no builder bot comes",
                             floor.gameObject().name());
        return;
    }
    engine::Transform& place = setup->BotPlace->transform();
    // The place is both the position and the parent, so the bot hangs under the floor's own object
    // tree.
    Bot* bot = factory->Create(BotType::Builder, place.position(), &place);
    if (!bot) return;
    InitSearchers(floor, *bot);
    // Recorded only once a bot exists; a failed Create returns above and leaves the slot as it
    // was.
    setup->Bot = bot;
    if (auto* bag = bot->gameObject().GetComponentInChildren<PaletteMoneyBag>(true))
        bag->Palette = engine::Ref<CollectablesPalette>(moneyTo);
}

void SpawnBuilderBotMultiStoreyBuildingCommand::Execute() {
    if (!Provider || !Targets || !Provider->MultiStoreyBuildingCheck()) return;
    if (BuildingLevel* floor = Targets->LastFloor()) SpawnOn(*floor, Targets->BuildingMoneyPalette());
}

void SpawnBuilderBotDesignSelection::Execute() {
    if (!Provider || !Targets || !Provider->OneStoreyBuildingsCheck()) return;
    // The first floor that is present, active and not completed gets the bot, and the search ends
    // there, so one command spawns one bot at most.
    for (BuildingLevel* floor : Targets->OneStoreyFloors())
        if (floor && floor->gameObject().activeInHierarchy() && !floor->Completed) {
            SpawnOn(*floor, Targets->PassiveIncomePalette());
            return;
        }
}

void RemoveBotCommand::Execute() {
    if (Signal && Signal->Bot) engine::Destroy(&Signal->Bot->gameObject());
}

}  // namespace game
