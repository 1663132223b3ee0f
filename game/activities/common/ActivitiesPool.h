#pragma once

#include "game/activities/common/ActivityPoolable.h"
#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/pools/UniversalPoolFactory.h"
#include "game/foundation/pools/UniversalPoolSettings.h"

namespace game {

// "Settings/Game/Pools/ActivitiesPoolSettings".
struct ActivitiesPoolSettings
    : UniversalPoolSettings<ActivityPoolable, ActivityPoolableId, ActivityPoolableReinitializingInfo> {};

// Through the container, so a garbage bag gets its animations and signal bus.
class ActivitiesPoolableFactory
    : public UniversalPoolFactory<ActivityPoolable, ActivityPoolableId, ActivitiesPoolSettings> {
public:
    using UniversalPoolFactory::UniversalPoolFactory;
};

// The golf balls and garbage bags. A spawned object is in physics' hands; once its owner utilises it,
// it comes home asleep with its collider off.
class ActivitiesPool : public UniversalPool<ActivityPoolableId, ActivityPoolable, ActivityPoolableReinitializingInfo,
                                            ActivitiesPoolSettings> {
public:
    using UniversalPool::UniversalPool;
    ActivityPoolable* Spawn(const ActivityPoolableId& id, const ActivityPoolableReinitializingInfo& info) override;
    ActivityPoolable* Spawn(ActivityPoolableType type, const ActivityPoolableReinitializingInfo& info) {
        return Spawn(ActivityPoolableId::Of(type), info);
    }
};

}  // namespace game
