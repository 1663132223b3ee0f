#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/commands/Command.h"

#include <string>

namespace engine::di {
class Container;
}

namespace game {

class IAdvertiser;
class ILevelProvider;
class LevelInstanceParent;
template <class T>
class IProvider;

// An interstitial advert at one moment of the game: when the level area lets adverts through and the
// advertiser has one for the moment's placement at the current level, it waits the moment's delay (in
// real time; the gates are not asked again), shows it and waits for its end; otherwise the step ends at
// once. Without an advertiser bound there is no advert step at all.
class InterstitialAdCommand : public Command {
public:
    explicit InterstitialAdCommand(engine::di::Container& container);

    virtual std::string Placement() const = 0;
    virtual float DelaySeconds() const { return 0; }
    engine::Routine Execute() override;

private:
    // An area whose advert-blocking buildings are all unfinished keeps its early play free of adverts.
    bool LevelAllowsAds() const;

    IAdvertiser* advertiser_ = nullptr;
    ILevelProvider* levels_ = nullptr;
    IProvider<LevelInstanceParent>* levelParent_ = nullptr;
};

class ShowLevelCompletedAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "LevelCompleted"; }
};

class ShowLevelFailedAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "LevelFailed"; }
};

class ShowCollectedPaletteMoneyAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "CollectedMoney"; }
};

class ShowFinishedFloorAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "FinishedFloor"; }
    // The floor's finishing show plays first.
    float DelaySeconds() const override { return 2.25f; }
};

class ShowBuyZoneAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "BuyZone"; }
};

class ShowLevelUpAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "LevelUp"; }
};

class ShowDebugAdCommand : public InterstitialAdCommand {
public:
    using InterstitialAdCommand::InterstitialAdCommand;
    std::string Placement() const override { return "Debug"; }
};

}  // namespace game
