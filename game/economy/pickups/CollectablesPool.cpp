/*
 * Connects pick-ups to the pooling system: static registration adds the text and pick-up families,
 * the factory makes a pick-up and gives money its booster lookup, and the pool wakes a pick-up on
 * Spawn and resets it when its collecting has finished. The reset undoes what a flight or an owner
 * may have changed, so the next user does not inherit it.
 */
#include "game/economy/pickups/CollectablesPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

namespace {

// The floating "+N" texts come first: every pick-up is injected with their pool.
void BindCollectableTexts(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<CollectableTextFactory, engine::di::IFactory<CollectableText>>().AsSingle();
    c.BindInterfacesAndSelfTo<CollectableTextMemoryPool, engine::di::IInitializable>().AsSingle();
}

void BindCollectables(engine::di::Container& c) {
    BindUniversalPool<CollectablesPool, CollectablesFactory>(c);
}

// The lambda runs during static initialisation, and the bool exists only to give that call a
// place. The order values put the texts before the pick-ups that need them.
const bool registered = [] {
    PoolFamilyRegistry::Add({PoolFamilyOrder::CollectableTexts, "CollectableTextMemoryPool", BindCollectableTexts});
    PoolFamilyRegistry::Add({PoolFamilyOrder::Collectables, "CollectablesPool", BindCollectables});
    return true;
}();

}  // namespace

CollectablesFactory::CollectablesFactory(engine::di::Container& container)
    : UniversalPoolFactory(container), container_(container) {}

Collectable* CollectablesFactory::Create(CollectableId id) {
    Collectable* made = UniversalPoolFactory::Create(id);
    // Tools and tests may run the pools without the boosters; their money then has no bonus.
    if (auto* money = dynamic_cast<MoneyCollectable*>(made))
        if (auto* boosters = container_.TryResolve<IPermanentBoostersSystem>())
            money->BoostCoefficient = [boosters](EDropSource source) {
                // Money calls this each time its count is read, so the coefficient is never
                // stored. The captured pointer is a raw one: the boosters system has to outlive
                // the pick-ups made here.
                return boosters->GetBoostedValueFor(MoneyBoosterFor(source));
            };
    return made;
}

// The overload taking a DropType ends here too, so pick-ups spawned either way get the same waking
// and the same reset.
Collectable* CollectablesPool::Spawn(const CollectableId& id, const CollectableReinitializingInfo& info) {
    Collectable* item = UniversalPool::Spawn(id, info);
    if (!item) return nullptr;
    item->MarkPooled();
    // Counterpart of the Sleep in the reset below: a reused body would otherwise start its new
    // life asleep.
    if (auto* body = item->Body()) body->WakeUp();
    DespawnWhen(id, item, item->CollectingFinished, [](Collectable& c) {
        if (auto* body = c.Body()) body->Sleep();
        if (auto* collider = c.ColliderOf()) collider->SetEnabled(false);
        // Unparenting comes before the scale: with no parent left, a local scale of 1 is also the
        // world scale.
        c.transform().SetParent(nullptr, true);
        c.transform().SetLocalScale(engine::Vector3(1));
    });
    return item;
}

}  // namespace game
