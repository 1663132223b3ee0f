/*
 * Subscribes to the trigger's enter event on waking and starts the building at the first entry.
 */
#include "game/construction/building/InitializeBuildingOnPlayerEnter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<InitializeBuildingOnPlayerEnter> STOREYLINE_UNIQUE_NAME(registration)(
    "InitializeBuildingOnPlayerEnter");

void InitializeBuildingOnPlayerEnter::Awake() {
    if (!collisionTrigger) collisionTrigger = gameObject().GetComponent<PlayerCollisionTrigger>();
    if (auto* trigger = collisionTrigger.Get())
        entered_ = trigger->OnEnter.Subscribe([this](Player&) {
            // A direct call to InitializeBuilding leaves this flag alone;
            // MultiStoreyBuilding::Initialize itself turns away the second start that may follow.
            if (initialized) return;
            initialized = true;
            InitializeBuilding();
        });
}

void InitializeBuildingOnPlayerEnter::InitializeBuilding() {
    if (auto* b = building.Get()) b->Initialize();
}

}  // namespace game
