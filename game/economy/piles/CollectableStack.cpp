/*
 * Throws a grid of pooled pick-ups out of one starting point and tracks them until they are taken.
 * SpawnAndAnimateCollectables works out the landing places, and the Spawning coroutine then spawns
 * one pick-up per place, tweens it there and enables it on landing. Each pick-up's Collected event
 * leads to OnTaken, which drops it from the lists and raises the stack's own Collected when none
 * is left.
 */
#include "game/economy/piles/CollectableStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/economy/piles/StackSettings.h"

namespace game {

static const engine::ComponentRegistration<CollectableStack> STOREYLINE_UNIQUE_NAME(registration)("CollectableStack");

void CollectableStack::SpawnAndAnimateCollectables(std::function<void()> onComplete) {
    // The places are fixed now, before the first throw, so a stack that moves meanwhile does not
    // shift them. Offsets are added along the world axes; the stack's rotation only turns the
    // pick-ups.
    const StackSettings grid{blocks, blocksOffset, rows, rowOffset, columns, columnOffset};
    std::vector<CollectableReinitializingInfo> places;
    for (const auto& offset : grid.Offsets()) {
        CollectableReinitializingInfo place;
        place.Parent = &transform();
        place.Position = transform().position() + offset;
        place.Rotation = transform().rotation();
        places.push_back(place);
    }
    StartCoroutine(Spawning(std::move(places), std::move(onComplete)));
}

// Both parameters are taken by value, so they live in the coroutine's frame across the waits.
engine::Routine CollectableStack::Spawning(std::vector<CollectableReinitializingInfo> places,
                                           std::function<void()> onComplete) {
    // A new throw forgets the pick-ups of the one before; they no longer count towards Collected.
    collectables_.clear();
    connections_.clear();
    if (!CollectablesPool) engine::Log::Error("CollectableStack on \"{}\" has no pick-up pool", gameObject().name());
    for (const auto& place : places) {
        CollectableReinitializingInfo start;
        start.Parent = &transform();
        start.Position = initialTransform ? initialTransform->transform().position() : transform().position();
        Collectable* item = CollectablesPool ? CollectablesPool->Spawn(collectableId, start) : nullptr;
        if (item) {
            // Disabled for the flight; the landing callback enables it again, as does the branch
            // without a body.
            item->Disable();
            engine::Ref<Collectable> ref(item);
            connections_.emplace_back(ref, item->Collected.Subscribe([this, ref](ICollectable&) {
                if (auto* taken = ref.Get()) OnTaken(*taken);
            }));
            collectables_.push_back(ref);
            if (auto* body = item->Body()) {
                body->SetUseGravity(false);
                // The tween can outlive the body, so its accessors go through a Ref: once the body
                // is gone the getters return zero or identity and the setters do nothing.
                engine::Ref<engine::Rigidbody> bodyRef(body);
                auto getPosition = [bodyRef] { return bodyRef ? bodyRef->position() : engine::Vector3(0); };
                auto setPosition = [bodyRef](engine::Vector3 p) {
                    if (bodyRef) bodyRef->MovePosition(p);
                };
                auto getRotation = [bodyRef] { return bodyRef ? bodyRef->rotation() : engine::Quaternion(1, 0, 0, 0); };
                auto setRotation = [bodyRef](engine::Quaternion q) {
                    if (bodyRef) bodyRef->MoveRotation(q);
                };
                // The jump and the turn are joined to run side by side, and the landing step
                // follows when the whole sequence is done. With a jump of 0.5 and a turn of 0.8
                // the pick-up is enabled after 0.8 seconds.
                engine::Tweens::Sequence()
                    .Join(engine::Tweens::Jump(getPosition, setPosition, place.Position, jumpPower, 1, jumpDuration,
                                               item->gameObject())
                              .SetEase(jumpEase))
                    .Join(engine::Tweens::To(getRotation, setRotation, place.Rotation, rotationDuration,
                                             item->gameObject())
                              .SetEase(rotationEase))
                    .SetTarget(item->gameObject())
                    .OnComplete([ref] {
                        if (auto* landed = ref.Get()) {
                            landed->Enable();
                            if (auto* b = landed->Body()) b->SetUseGravity(true);
                        }
                    });
            } else {
                // Without a body there is nothing for the tween to move, so the pick-up goes
                // straight to its place.
                item->transform().SetPositionAndRotation(place.Position, place.Rotation);
                item->Enable();
            }
        }
        // Waits after each place, also after a failed spawn and after the last one. Three places
        // at 0.05 make about 0.15 seconds before onComplete, when the last pick-up may still be in
        // the air.
        co_await engine::WaitForSeconds{delayBetweenSpawn};
    }
    if (onComplete) onComplete();
}

void CollectableStack::OnTaken(Collectable& collectable) {
    // Pick-ups go back to the pool and are used again, so the subscription goes with the take; a
    // later take elsewhere must not report here. Entries whose pick-up was destroyed are swept out
    // as well.
    std::erase_if(connections_, [&](const auto& c) { return !c.first || c.first.Get() == &collectable; });
    std::erase_if(collectables_, [&](const auto& r) { return !r || r.Get() == &collectable; });
    if (collectables_.empty()) Collected.Invoke();
}

}  // namespace game
