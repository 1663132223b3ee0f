/*
 * Draws objects that touch the nozzle's trigger towards a target and reports each one that
 * arrives. OnEnter claims an object and starts its movement; the pull then ends in Arrived, or in
 * Release or InterruptAll when the object leaves the trigger or the nozzle goes away. An object
 * stays listed in pulling_ while it is drawn in, and Arrived ignores one that is no longer listed.
 */
#include "game/activities/golf/VacuumCleaner.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivitySignals.h"
#include "game/animations/BaseAnimations.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<VacuumCleaner> STOREYLINE_UNIQUE_NAME(registration)("VacuumCleaner");
static const engine::ComponentRegistration<VacuumCleanableCollisionTrigger> STOREYLINE_UNIQUE_NAME(triggerRegistration)(
    "VacuumCleanableCollisionTrigger");

// A trigger set in the scene is kept; the search is only a fallback, and Start subscribes to
// whichever was found.
void VacuumCleaner::Awake() {
    if (!collisionTrigger) collisionTrigger = engine::Ref(gameObject().GetComponent<VacuumCleanableCollisionTrigger>());
}

void VacuumCleaner::Start() {
    auto* trigger = collisionTrigger.Get();
    if (!trigger) return;
    connections_ += trigger->OnEnter.Subscribe([this](IVacuumCleanable& o) { OnEnter(o); });
    connections_ += trigger->OnExit.Subscribe([this](IVacuumCleanable& o) { OnExit(o); });
}

void VacuumCleaner::OnDisable() { InterruptAll(); }

void VacuumCleaner::OnDestroy() {
    InterruptAll();
    connections_.Clear();
}

void VacuumCleaner::OnEnter(IVacuumCleanable& object) {
    if (!object.ReadyToBeVacuumed() || object.Vacuuming() || !animations_) return;
    if (!gameObject().activeInHierarchy()) return;
    object.CleaningStarted();
    auto* component = dynamic_cast<engine::Component*>(&object);
    // The interface pointer cannot tell whether its object still exists, so a Ref to the same
    // object as a component is kept beside it. An object that is not a component gets an empty
    // Ref, and Arrived drops it.
    pulling_.push_back({&object, engine::Ref(component)});
    engine::Transform& to = target ? target->transform() : transform();
    IVacuumCleanable* raw = &object;
    object.SetMovement(animations_->MoveTowards(object.Transform(), to, speed, [this, raw] { Arrived(raw); }, {0, 0, 0}));
}

void VacuumCleaner::OnExit(IVacuumCleanable& object) {
    // Only what this nozzle is pulling falls free; a ball let go before stays as it lies.
    if (std::any_of(pulling_.begin(), pulling_.end(), [&](const Pull& p) { return p.object == &object; }))
        Release(object);
}

void VacuumCleaner::Release(IVacuumCleanable& object) {
    object.CleaningInterrupted();
    engine::RoutineHandle movement = object.Movement();
    if (coroutines_)
        coroutines_->StopCoroutine(movement);
    else
        movement.Stop();
    std::erase_if(pulling_, [&](const Pull& p) { return p.object == &object; });
}

void VacuumCleaner::Arrived(IVacuumCleanable* object) {
    auto it = std::find_if(pulling_.begin(), pulling_.end(), [&](const Pull& p) { return p.object == object; });
    if (it == pulling_.end()) return;
    // Read before the erase, which invalidates the iterator.
    const bool alive = static_cast<bool>(it->alive);
    pulling_.erase(it);
    if (!alive) return;
    object->CleaningEnded();
    object->SetMovement({});
    // The signal carries the nozzle's own position, even when the object flew to a separate
    // target.
    if (signalBus_ && signalBus_->IsDeclared<game::VacuumedBall>())
        signalBus_->Fire(game::VacuumedBall{transform().position()});
    VacuumedBall.Invoke();
}

void VacuumCleaner::InterruptAll() {
    // The list is emptied before any object is told, so a callback that leads back to OnExit or
    // Arrived finds nothing left to end a second time.
    auto pulling = std::move(pulling_);
    pulling_.clear();
    for (auto& pull : pulling) {
        if (!pull.alive) continue;
        pull.object->CleaningInterrupted();
        engine::RoutineHandle movement = pull.object->Movement();
        if (coroutines_)
            coroutines_->StopCoroutine(movement);
        else
            movement.Stop();
    }
}

}  // namespace game
