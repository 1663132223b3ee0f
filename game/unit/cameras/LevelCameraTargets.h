#pragma once

#include "game/foundation/commands/Provider.h"
#include "game/unit/cameras/ILevelCameraTargets.h"

namespace game {

class LevelInstanceParent;

// Camera targets read from the level host's current area: the player, the level goal and the car park's
// buying zone; the other activity zones answer null until the area carries them.
class LevelCameraTargets : public ILevelCameraTargets {
public:
    engine::GameObject* Player() const override;
    engine::GameObject* ParkingLotBuyZone() const override;
    engine::GameObject* GolfBuyZone() const override { return nullptr; }
    engine::GameObject* GarbageBuyZone() const override { return nullptr; }
    engine::GameObject* GarbageDropZone() const override { return nullptr; }
    engine::GameObject* LevelGoal() const override;
    engine::Transform* PlayerWallOrWindowSection() const override { return nullptr; }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LevelCameraTargets::levelHost_);
    }

private:
    IProvider<LevelInstanceParent>* levelHost_ = nullptr;
};

}  // namespace game
