#pragma once

#include "game/construction/floors/BuildingLevelPostAction.h"

namespace game {

class BuildingAnimations;

// A wall piece that a finished floor shows by itself: run as one of the floor's closing actions, it
// switches itself on and drops into place.
class AutoWallSection : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AutoWallSection::BuildingAnimations_).Method("Execute", &AutoWallSection::Execute);
    }

    void Execute() override;

private:
    BuildingAnimations* BuildingAnimations_ = nullptr;
};

}  // namespace game
