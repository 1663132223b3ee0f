/*
 * Matches touched pick-ups to a unit's bags and pays the bag at the end of the flight. Awake
 * connects the trigger to TryCollect, which PlayerAutoCollectingZone also calls directly for
 * pick-ups that the unit has not touched.
 */
#include "game/abilities/collecting/UnitCollecting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/abilities/collecting/Bag.h"
#include "game/economy/pickups/CollectableCollisionTrigger.h"

#include <typeindex>

namespace game {

static const engine::ComponentRegistration<UnitCollecting> STOREYLINE_UNIQUE_NAME(registration)("UnitCollecting");
static const engine::ComponentRegistration<PlayerCollecting> STOREYLINE_UNIQUE_NAME(playerRegistration)("PlayerCollecting");
static const engine::ComponentRegistration<BotCollecting> STOREYLINE_UNIQUE_NAME(botRegistration)("BotCollecting");

void UnitCollecting::Awake() {
    if (!collisionTrigger) collisionTrigger = engine::Ref(gameObject().GetComponent<CollectableCollisionTrigger>());
    auto* trigger = collisionTrigger.Get();
    if (!trigger) {
        engine::Log::Error("Collecting on \"{}\" has no CollectableCollisionTrigger; it collects nothing",
                           gameObject().name());
        return;
    }
    entered_ = trigger->OnEnter.Subscribe([this](ICollectable& collectable) { TryCollect(collectable); });
}

// Goes through Bags in order, skipping empty references, and returns the first exact class match,
// or null if no bag takes it.
Bag* UnitCollecting::BagFor(const ICollectable& collectable) const {
    const std::type_index type(typeid(collectable));
    for (const auto& ref : Bags)
        if (auto* bag = ref.Get(); bag && bag->CollectableType() == type) return bag;
    return nullptr;
}

void UnitCollecting::TryCollect(ICollectable& collectable) {
    Bag* bag = BagFor(collectable);
    if (!bag || !collectable.CanBeCollectedBy(collectorType)) return;
    engine::Ref<Bag> bagRef(bag);
    // Flight may outlast both the bag and the pick-up, so the callback holds references to test on
    // landing. The interface pointer alone cannot tell whether its object still exists, hence the
    // cast to a component; a pick-up that is not a component would never be paid.
    engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(&collectable));
    ICollectable* item = &collectable;
    // The bag is paid when the flight ends, not when the pick-up is touched.
    collectable.Collect(*this, [bagRef, alive, item] {
        // If either one went away during the flight, the payment is dropped.
        Bag* target = bagRef.Get();
        if (target && alive) target->Put(*item);
    });
}

}  // namespace game
