#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/commands/Command.h"

#include <string>

namespace game {

// An interstitial advert at one moment of the game. The game's advert moments are not wired to the
// advert facade yet, so the step ends at once without showing anything.
class InterstitialAdCommand : public Command {
public:
    virtual std::string Placement() const = 0;
    virtual float DelaySeconds() const { return 0; }
    engine::Routine Execute() override;
};

class ShowLevelCompletedAdCommand : public InterstitialAdCommand {
public:
    std::string Placement() const override { return "LevelCompleted"; }
};

class ShowLevelFailedAdCommand : public InterstitialAdCommand {
public:
    std::string Placement() const override { return "LevelFailed"; }
};

class ShowDebugAdCommand : public InterstitialAdCommand {
public:
    std::string Placement() const override { return "Debug"; }
};

}  // namespace game
