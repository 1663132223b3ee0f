#pragma once

#include "game/foundation/commands/Command.h"
#include "game/foundation/levels/LevelProvider.h"

namespace game {

// Makes the next money case free again at the start of the level it is meant for. The money case itself
// is not in the game yet, so there is nothing to reset; the step keeps its place in the level chains.
class TryResetCaseCollectedOnce : public LockableCommand {
public:
    int targetLevelToReset = 2;

    void Execute() override {}

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TryResetCaseCollectedOnce::LevelProvider);
    }

    ILevelProvider* LevelProvider = nullptr;
};

}  // namespace game
