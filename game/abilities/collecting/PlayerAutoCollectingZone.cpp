/*
 * Sorts the pick-ups that enter a trigger into two groups. Those whose class matches
 * TypesToCollect are handed to the player's UnitCollecting, which applies its own bag and
 * collector checks; the others are consumed on the spot. The subscription is made in Start and cut
 * in OnDestroy.
 */
#include "game/abilities/collecting/PlayerAutoCollectingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/economy/drops/DropExtensions.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/abilities/collecting/UnitCollecting.h"
#include "game/economy/pickups/CollectableCollisionTrigger.h"

#include <typeindex>

namespace game {

static const engine::ComponentRegistration<PlayerAutoCollectingZone> STOREYLINE_UNIQUE_NAME(registration)("PlayerAutoCollectingZone");

void PlayerAutoCollectingZone::Start() {
    if (!collisionTrigger) collisionTrigger = engine::Ref(gameObject().GetComponent<CollectableCollisionTrigger>());
    if (auto* trigger = collisionTrigger.Get())
        entered_ = trigger->OnEnter.Subscribe([this](ICollectable& c) { OnEnter(c); });
    else
        engine::Log::Error("PlayerAutoCollectingZone on \"{}\" has no CollectableCollisionTrigger",
                           gameObject().name());
}

void PlayerAutoCollectingZone::OnEnter(ICollectable& collectable) {
    // The class of the actual object, not of the interface; a subclass of a listed kind does not
    // match.
    const std::type_index type(typeid(collectable));
    bool wanted = false;
    // A drop type that maps to no class is passed over. An empty list means that nothing is wanted
    // and everything entering is consumed.
    for (DropType t : TypesToCollect)
        if (const std::type_info* kind = DropExtensions::Type(t)) wanted = wanted || std::type_index(*kind) == type;
    if (wanted) {
        auto* area = CurrentLevelArea(LevelParent);
        auto* player = area ? area->Player.Get() : nullptr;
        // Without a player to fly to, the pick-up stays for the player to walk over.
        if (auto* collecting = player ? player->gameObject().GetComponentInChildren<UnitCollecting>() : nullptr)
            collecting->TryCollect(collectable);
        // Leaves even if the player could not take it, so a wanted pick-up never reaches the
        // consuming call below.
        return;
    }
    collectable.Collect();
}

}  // namespace game
