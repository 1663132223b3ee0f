/*
 * Takes a pick-up from enabled to collected. Collecting for a collector disables it, shows the
 * count text, raises Collected and hands a finishing callback to the flight that suits the
 * collector. That callback runs the caller's onComplete, then Finished, which raises
 * CollectingFinished and puts away a pick-up without a pool. The overload without a collector
 * skips the text and the flight.
 */
#include "game/economy/pickups/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/KeyCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"

#include <algorithm>
#include <typeinfo>

namespace game {

void Collectable::Awake() {
    collider_ = engine::Ref(gameObject().GetComponent<engine::Collider>());
    body_ = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    OnAwake();
}

void Collectable::Reinitialize(const CollectableReinitializingInfo& info) {
    transform().SetParent(info.Parent, false);
    transform().SetPositionAndRotation(info.Position, info.Rotation);
    NotSupportedCollectorTypes.clear();
}

engine::Transform& Collectable::Transform() const { return transform(); }

bool Collectable::CanBeCollectedBy(CollectorType type) const {
    return std::find(NotSupportedCollectorTypes.begin(), NotSupportedCollectorTypes.end(), type) ==
           NotSupportedCollectorTypes.end();
}

void Collectable::AddNotSupportedCollector(CollectorType type) {
    // Keeps duplicates out of the list. The check is virtual, so a type that a derived class
    // refuses by itself is not listed either.
    if (CanBeCollectedBy(type)) NotSupportedCollectorTypes.push_back(type);
}

void Collectable::AddNotSupportedCollector(const std::vector<CollectorType>& types) {
    for (CollectorType t : types) AddNotSupportedCollector(t);
}

void Collectable::Enable() {
    if (auto* c = collider_.Get()) c->SetEnabled(true);
    if (auto* b = body_.Get()) b->SetUseGravity(true);
    OnEnableEvent.Invoke();
}

void Collectable::Disable() {
    if (auto* c = collider_.Get()) c->SetEnabled(false);
    if (auto* b = body_.Get()) b->SetUseGravity(false);
    OnDisableEvent.Invoke();
}

void Collectable::ShowCountText() {
    if (!TextPool || !CollectableAnimations_) return;
    CollectableText* text = TextPool->Spawn(this);
    if (!text) return;  // the pool has said why
    engine::Ref<CollectableText> ref(text);
    CollectableTextMemoryPool* pool = TextPool;
    // Captures the pool and a ref to the text, not this, so the text can go back even if the
    // pick-up is gone by then.
    CollectableAnimations_->CollectableTextAnimation(*text, [pool, ref] {
        if (ref) pool->Despawn(ref.Get());
    });
}

std::function<void()> Collectable::Finishing(std::function<void()> onComplete) {
    engine::Ref<Collectable> self(this);
    // Taken before the flight parents the pick-up under its collector.
    engine::Transform* parent = transform().parent();
    engine::Ref<engine::GameObject> home(parent ? &parent->gameObject() : nullptr);
    return [self, home, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        // Tested only after onComplete, which may have destroyed the pick-up.
        if (self) self->Finished(home.Get());
    };
}

void Collectable::Finished(engine::GameObject* home) {
    engine::Ref<Collectable> self(this);
    CollectingFinished.Invoke();
    // Listeners of CollectingFinished may destroy the pick-up, so self is tested before a member
    // is read. A pooled one is left as it is, for its pool to handle.
    if (!self || pooled_) return;
    if (home) transform().SetParent(&home->transform(), true);
    // Needed for the Collect overload without a collector, which does not go through Disable.
    if (auto* c = collider_.Get()) c->SetEnabled(false);
    gameObject().SetActive(false);
}

void Collectable::Collect(ICollector& collector, std::function<void()> onComplete) {
    Disable();
    ShowCountText();
    Collected.Invoke(*this);
    engine::Transform& to = collector.CollectorTransform();
    auto done = Finishing(std::move(onComplete));
    // Without animations the pick-up still has to finish, so onComplete and Finished run at once.
    if (!CollectableAnimations_) {
        done();
        return;
    }
    // By exact class: a kind derived from money is not money to the counters.
    const auto& kind = typeid(*this);
    // Only the player's own money and keys fly on to a counter; money taken by another collector
    // gets the plain flight.
    if (collector.IsPlayerCollecting() && kind == typeid(MoneyCollectable))
        CollectableAnimations_->PlayerMoneyCollecting(transform(), to, std::move(done));
    else if (collector.IsPlayerCollecting() && kind == typeid(KeyCollectable))
        CollectableAnimations_->PlayerKeyCollecting(transform(), to, std::move(done));
    else
        CollectableAnimations_->Collecting(transform(), to, std::move(done));
}

void Collectable::Collect() {
    // Read before the event, whose listeners may move the pick-up to another parent.
    engine::Transform* parent = transform().parent();
    Collected.Invoke(*this);
    Finished(parent ? &parent->gameObject() : nullptr);
}

}  // namespace game
