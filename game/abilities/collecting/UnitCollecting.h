#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/pickups/ICollectable.h"

#include <vector>

namespace game {

class Bag;
class CollectableCollisionTrigger;

// Takes the pick-ups a unit walks into: the first of its bags that takes the pick-up's exact class gets
// it once its flight to the unit has ended. A pick-up without a bag, or one that refuses this kind of
// collector, stays where it is for someone else.
class UnitCollecting : public engine::Component, public ICollector {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collectorType", &UnitCollecting::collectorType);
        r.Field("Bags", &UnitCollecting::Bags);
        r.Field("collisionTrigger", &UnitCollecting::collisionTrigger);
    }

    void Awake() override;
    void OnDestroy() override { entered_.Disconnect(); }

    void TryCollect(ICollectable& collectable);

    engine::Transform& CollectorTransform() const override { return transform(); }
    bool IsPlayerCollecting() const override { return false; }

    CollectorType collectorType = CollectorType::Player;
    // In priority order.
    std::vector<engine::Ref<Bag>> Bags;
    engine::Ref<CollectableCollisionTrigger> collisionTrigger;

private:
    Bag* BagFor(const ICollectable& collectable) const;
    engine::Connection entered_;
};

// The player's and the bots' collecting differ only in how their pick-ups fly.
class PlayerCollecting : public UnitCollecting {
public:
    bool IsPlayerCollecting() const override { return true; }
};
class BotCollecting : public UnitCollecting {
public:
    BotCollecting() { collectorType = CollectorType::Bot; }
};

}  // namespace game
