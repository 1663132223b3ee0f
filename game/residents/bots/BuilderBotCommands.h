#pragma once

#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/foundation/commands/Command.h"
#include "game/residents/bots/BotSignals.h"

namespace game {

class Bot;
class BuildingLevel;
class CollectablesPalette;

// What both ways of granting the temporary builder bot share: it appears at the floor's bot place,
// works that floor only and is recorded on it, so the offer is not made for that floor again.
class SpawnBuilderBotCommand : public LockableCommand {
public:
    // The bot's section and pick-up searchers look at this floor only.
    static void InitSearchers(BuildingLevel& level, Bot& bot);

    IAutoBuilderProvider* Provider = nullptr;
    IOfferTargets* Targets = nullptr;

protected:
    template <class R>
    static void ReflectSpawn(R& r) {
        r.Inject(&SpawnBuilderBotCommand::Provider).Inject(&SpawnBuilderBotCommand::Targets);
    }
    // Money the bot picks up goes onto that pile.
    void SpawnOn(BuildingLevel& floor, CollectablesPalette* moneyTo);
};

// The builder bot for the multi-storey building's floor under construction, when the offer applies there.
class SpawnBuilderBotMultiStoreyBuildingCommand : public SpawnBuilderBotCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectSpawn(r);
    }
    void Execute() override;
};

// The builder bot for the first unfinished one-storey building on show, when the offer applies there.
class SpawnBuilderBotDesignSelection : public SpawnBuilderBotCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectSpawn(r);
    }
    void Execute() override;
};

// A bot done with its floor leaves the level.
class RemoveBotCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&RemoveBotCommand::Signal);
    }
    void Execute() override;

    BotFinishedWork* Signal = nullptr;
};

}  // namespace game
