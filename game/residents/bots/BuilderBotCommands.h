#pragma once

#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/foundation/commands/Command.h"
#include "game/residents/bots/BotSignals.h"

namespace game {

class BuildingLevel;
class CollectablesPalette;

// Where the temporary builder bot goes: it appears at the floor's bot place, works that floor only and
// is recorded on it, so the offer is not made for that floor again.
void SpawnBuilderBotOn(IOfferTargets& targets, BuildingLevel& floor, CollectablesPalette* moneyTo);

// The builder bot for the multi-storey building's floor under construction, when the offer applies there.
class SpawnBuilderBotMultiStoreyBuildingCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SpawnBuilderBotMultiStoreyBuildingCommand::Provider)
            .Inject(&SpawnBuilderBotMultiStoreyBuildingCommand::Targets);
    }
    void Execute() override;

    IAutoBuilderProvider* Provider = nullptr;
    IOfferTargets* Targets = nullptr;
};

// The builder bot for the first unfinished one-storey building on show, when the offer applies there.
class SpawnBuilderBotDesignSelection : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SpawnBuilderBotDesignSelection::Provider).Inject(&SpawnBuilderBotDesignSelection::Targets);
    }
    void Execute() override;

    IAutoBuilderProvider* Provider = nullptr;
    IOfferTargets* Targets = nullptr;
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
