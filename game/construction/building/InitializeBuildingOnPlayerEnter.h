#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class MultiStoreyBuilding;
class PlayerCollisionTrigger;

// Starts the building the first time the player walks into its area.
class InitializeBuildingOnPlayerEnter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collisionTrigger", &InitializeBuildingOnPlayerEnter::collisionTrigger)
            .Field("building", &InitializeBuildingOnPlayerEnter::building)
            .Method("InitializeBuilding", &InitializeBuildingOnPlayerEnter::InitializeBuilding);
    }

    void Awake() override;
    void OnDestroy() override { entered_.Disconnect(); }

    // For content wiring: starts the building whether or not the player came by.
    void InitializeBuilding();

    engine::Ref<PlayerCollisionTrigger> collisionTrigger;
    engine::Ref<MultiStoreyBuilding> building;
    bool initialized = false;

private:
    engine::Connection entered_;
};

}  // namespace game
