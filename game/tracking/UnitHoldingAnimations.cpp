/*
 * Drives animator parameters from what a unit holds or pushes. The hold animations share one path:
 * the aggregator reports a hold change, the subclass updates its own state from the holdable's
 * type, and Changed then has Apply write that state to the animator. The pushing animation writes
 * its parameter straight from the pusher's events, and the dummy sets its own once at Start.
 * Subscriptions last only while the component is enabled.
 */
#include "game/tracking/UnitHoldingAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/activities/parking/Plug.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/tracking/Carried.h"

namespace game {

static const engine::ComponentRegistration<UnitGarbageMovementAnimation> STOREYLINE_UNIQUE_NAME(garbageRegistration)(
    "UnitGarbageMovementAnimation");
static const engine::ComponentRegistration<UnitPlugCarryingAnimation> STOREYLINE_UNIQUE_NAME(plugRegistration)("UnitPlugCarryingAnimation");
static const engine::ComponentRegistration<UnitVacuumCleaningAnimation> STOREYLINE_UNIQUE_NAME(cleanerRegistration)(
    "UnitVacuumCleaningAnimation");
static const engine::ComponentRegistration<UnitDummyVacuumCleaningAnimation> STOREYLINE_UNIQUE_NAME(dummyRegistration)(
    "UnitDummyVacuumCleaningAnimation");
static const engine::ComponentRegistration<UnitPushingAnimation> STOREYLINE_UNIQUE_NAME(pushingRegistration)("UnitPushingAnimation");

namespace {
// Returns the component set in the field, or else searches the object and its children and stores
// the find in the field, so later calls skip the search. The result is null when there is none,
// and callers check for that.
template <class T>
T* Own(engine::Ref<T>& field, engine::Component& self) {
    if (!field) field = self.gameObject().GetComponentInChildren<T>(true);
    return field.Get();
}
}  // namespace

void UnitHoldAnimation::OnEnable() {
    auto* source = Own(aggregator, *this);
    if (!source) return;
    // The state must change before Changed runs, because Apply reads it.
    connections_ += source->HoldStarted.Subscribe([this](Holder&, Holdable* holdable) {
        HoldStarted(holdable);
        Changed();
    });
    connections_ += source->HoldFinished.Subscribe([this](Holder&, Holdable* holdable) {
        HoldFinished(holdable);
        Changed();
    });
}

void UnitHoldAnimation::Changed() {
    if (auto* a = Own(animator, *this)) Apply(*a);
}

void UnitGarbageMovementAnimation::HoldStarted(Holdable* holdable) {
    if (Carried<GarbageBag>(holdable)) ++bags_;
}
void UnitGarbageMovementAnimation::HoldFinished(Holdable* holdable) {
    // A finish can arrive without its start, when the bag was taken while this component was
    // disabled. The check keeps the count at 0 instead of -1, which would swallow the next bag.
    if (Carried<GarbageBag>(holdable) && bags_ > 0) --bags_;
}
// With two bags held, letting one go leaves bags_ at 1 and the parameter at 1; it falls to 0 with
// the last.
void UnitGarbageMovementAnimation::Apply(engine::Animator& a) { a.SetFloat("HeavyLoad", bags_ > 0 ? 1.f : 0.f); }

template <class T>
void UnitCarryingAnimation<T>::HoldStarted(Holdable* holdable) {
    if (Carried<T>(holdable)) carrying_ = true;
}
template <class T>
void UnitCarryingAnimation<T>::HoldFinished(Holdable* holdable) {
    if (Carried<T>(holdable)) carrying_ = false;
}
template <class T>
void UnitCarryingAnimation<T>::Apply(engine::Animator& a) {
    a.SetBool(parameter_, carrying_);
}

// The template's methods are defined in this file, so each carried type needs an instantiation
// here for its subclass to link.
template class UnitCarryingAnimation<Plug>;
template class UnitCarryingAnimation<VacuumCleaner>;

void UnitDummyVacuumCleaningAnimation::Start() {
    if (auto* a = Own(animator, *this)) a->SetBool("CarryCleaner", true);
}

void UnitPushingAnimation::OnEnable() {
    auto* source = Own(pusher, *this);
    if (!source) return;
    connections_ += source->OnStartPushing.Subscribe([this] { Set(true); });
    connections_ += source->OnStopPushing.Subscribe([this] { Set(false); });
}

void UnitPushingAnimation::Set(bool pushing) {
    if (auto* a = Own(animator, *this)) a->SetBool("Push", pushing);
}

}  // namespace game
