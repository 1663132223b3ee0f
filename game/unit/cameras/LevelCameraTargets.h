#pragma once

#include "game/foundation/commands/Provider.h"
#include "game/unit/cameras/ILevelCameraTargets.h"

namespace game {

class LevelInstanceParent;

// Camera targets read from the level host's current area; an activity site the area lacks is null.
class LevelCameraTargets : public ILevelCameraTargets {
public:
    engine::GameObject* Player() const override;
    engine::GameObject* ParkingLotBuyZone() const override;
    engine::GameObject* GolfBuyZone() const override;
    engine::GameObject* GarbageBuyZone() const override;
    engine::GameObject* GarbageDropZone() const override;
    engine::GameObject* LevelGoal() const override;
    engine::Transform* PlayerWallOrWindowSection() const override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LevelCameraTargets::levelHost_);
    }

private:
    const ILevelActivityCameraTargets* Sites() const;
    IProvider<LevelInstanceParent>* levelHost_ = nullptr;
};

}  // namespace game
