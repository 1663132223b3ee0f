/*
 * Keeps at most one pick-up on its spot and drops the next one a cooldown after the last was
 * taken. The timer calls TryDrop, which spawns from the pool, sets the item afloat, listens for
 * its collection and enables it shortly after. OnTaken frees the spot and restarts the timer. A
 * set collectable_ marks the spot as occupied.
 */
#include "game/rewards/droppers/CollectableDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/animations/ScaleAnimation.h"
#include "game/foundation/timers/Timers.h"

namespace game {

static const engine::ComponentRegistration<CollectableDropper> STOREYLINE_UNIQUE_NAME(registration)("CollectableDropper");

namespace {

// A pick-up on the spot floats: no gravity, and it only senses the collector.
void Float(Collectable& item, bool floating) {
    if (auto* body = item.Body()) body->SetUseGravity(!floating);
    if (auto* collider = item.ColliderOf()) collider->SetIsTrigger(floating);
}

}  // namespace

void CollectableDropper::Awake() {
    id_ = CollectableId::Of(dropType);
    info_.Parent = &transform();
    info_.Position = transform().position();
    info_.Rotation = engine::Quaternion(1, 0, 0, 0);
}

void CollectableDropper::Start() {
    // If the first item drops at once, this timer finds the spot occupied and TryDrop returns
    // without spawning.
    RestartTimer();
    if (dropOnStart) TryDrop();
}

void CollectableDropper::OnDestroy() {
    if (timer_) timer_->Cancel();
    enabling_.Kill();
    collected_.Disconnect();
}

void CollectableDropper::RestartTimer() {
    // Cancelling first keeps a single countdown, so a pick-up taken midway starts the full
    // cooldown again.
    if (timer_) timer_->Cancel();
    timer_ = Timers::Timer(cooldown, [this] { TryDrop(); }, {}, true, false, this);
}

void CollectableDropper::TryDrop() {
    if (collectable_ || !CollectablesPool_) return;
    // Read anew for each drop, since the dropper may have moved since Awake.
    info_.Position = transform().position();
    Collectable* item = CollectablesPool_->Spawn(id_, info_);
    if (!item) return;  // the pool has named the type it lacks
    collectable_ = item;
    item->transform().SetLocalScale(engine::Vector3(0));
    item->SetDropSource(EDropSource::CollectableDropper);
    item->SetCount(1);
    Float(*item, true);
    collected_ = item->Collected.Subscribe([this](ICollectable& taken) { OnTaken(taken); });
    if (ScaleAnimation* scale = scaleAnimation.Get()) scale->ScaleFromZero(&item->transform());
    else item->transform().SetLocalScale(engine::Vector3(1));
    // The delayed call holds a reference it can test, as the item may be gone before the 0.25
    // seconds are over.
    engine::Ref<Collectable> ref(item);
    enabling_ = engine::Tweens::DelayedCall(
        0.25f,
        [ref] {
            if (!ref) return;
            ref->Enable();
            // Enabling gives a pick-up its weight back; this one stays afloat until it is taken.
            Float(*ref, true);
        },
        false, *item);
}

void CollectableDropper::OnTaken(ICollectable&) {
    OnCollect.Invoke();
    if (Collectable* item = collectable_.Get()) Float(*item, false);
    collected_.Disconnect();
    // Cleared before the timer restarts, because TryDrop refuses to spawn while this is set.
    collectable_ = nullptr;
    RestartTimer();
}

}  // namespace game
