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

// An interstitial advert at one moment of the game: when the advertiser has one for the moment's
// placement at the current level, it waits the moment's delay, shows it and waits for its end;
// otherwise the step ends at once. Without an advertiser bound there is no advert step at all.
class InterstitialAdCommand : public Command {
public:
    explicit InterstitialAdCommand(engine::di::Container& container);

    virtual std::string Placement() const = 0;
    virtual float DelaySeconds() const { return 0; }
    engine::Routine Execute() override;

private:
    IAdvertiser* advertiser_ = nullptr;
    ILevelProvider* levels_ = nullptr;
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
