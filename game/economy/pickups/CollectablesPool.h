#pragma once

#include "engine/core/Reflection.h"
#include "game/economy/drops/EDropSource.h"
#include "game/economy/pickups/Collectable.h"
#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/pools/UniversalPoolFactory.h"
#include "game/foundation/pools/UniversalPoolSettings.h"

namespace game {

struct CollectableId : IPoolableId {
    game::DropType DropType = game::DropType::Undefined;
    bool operator==(const CollectableId&) const = default;
    template <class R>
    static void Reflect(R& r) {
        r.Field("DropType", &CollectableId::DropType);
    }
    static CollectableId Of(game::DropType type) {
        CollectableId id;
        id.DropType = type;
        return id;
    }
};

// "Settings/Game/Pools/CollectablesPoolSettings".
struct CollectablesPoolSettings : UniversalPoolSettings<Collectable, CollectableId, CollectableReinitializingInfo> {};

// Pick-ups are made through the container, so each receives its animations and text pool.
class CollectablesFactory : public UniversalPoolFactory<Collectable, CollectableId, CollectablesPoolSettings> {
public:
    explicit CollectablesFactory(engine::di::Container& container);
    Collectable* Create(CollectableId id) override;

private:
    engine::di::Container& container_;
};

// Every pick-up of the game. A spawned pick-up is awake; once it has played out (CollectingFinished)
// it comes home asleep, collider off, unparented, at scale 1.
class CollectablesPool
    : public UniversalPool<CollectableId, Collectable, CollectableReinitializingInfo, CollectablesPoolSettings> {
public:
    using UniversalPool::UniversalPool;
    Collectable* Spawn(const CollectableId& id, const CollectableReinitializingInfo& info) override;
    Collectable* Spawn(DropType type, const CollectableReinitializingInfo& info) {
        return Spawn(CollectableId::Of(type), info);
    }
};

}  // namespace game
