/*
 * Spawns pooled activity objects and arranges their return: once an object raises Utilized, its
 * body is put to sleep and its collider switched off. ActivityPoolable::Reinitialize is the
 * counterpart that undoes both.
 */
#include "game/activities/common/ActivitiesPool.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/pools/PoolsInstaller.h"

namespace game {

static const engine::ComponentRegistration<ActivityPoolable> STOREYLINE_UNIQUE_NAME(poolableRegistration)("ActivityPoolable");
static const PoolFamilyRegistration<ActivitiesPool, ActivitiesPoolableFactory> STOREYLINE_UNIQUE_NAME(registration)(
    PoolFamilyOrder::Activities, "ActivitiesPool");

ActivityPoolable* ActivitiesPool::Spawn(const ActivityPoolableId& id, const ActivityPoolableReinitializingInfo& info) {
    ActivityPoolable* item = UniversalPool::Spawn(id, info);
    // The base pool can come back with nothing, and the next statement reads item->Utilized, so
    // null has to leave here.
    if (!item) return nullptr;
    DespawnWhen(id, item, item->Utilized, [](ActivityPoolable& o) {
        if (auto* body = o.Body()) body->Sleep();
        if (auto* c = o.ColliderOf()) c->SetEnabled(false);
    });
    return item;
}

}  // namespace game
