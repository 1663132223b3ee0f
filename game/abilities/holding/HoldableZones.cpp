/*
 * Moves objects in and out of hold points as they enter triggers or zones. A drop zone makes the
 * holder let go of an entering object, a return zone sends objects back to their start pose, and
 * two spreaders give an entering object to a hold point that accepts it. The aggregator passes on
 * the events of a set of hold points. The return zone works in Update; the others react through
 * subscriptions.
 */
#include "game/abilities/holding/HoldableZones.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/Holder.h"
#include "game/abilities/holding/HoldingTriggers.h"
#include "game/abilities/holding/Jointable.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<HoldableDropZone> STOREYLINE_UNIQUE_NAME(dropZone)("HoldableDropZone");
static const engine::ComponentRegistration<HoldableReturnZone> STOREYLINE_UNIQUE_NAME(returnZone)("HoldableReturnZone");
static const engine::ComponentRegistration<MultiHoldablesSpreader> STOREYLINE_UNIQUE_NAME(multiSpreader)("MultiHoldablesSpreader");
static const engine::ComponentRegistration<SingleHoldablesSpreader> STOREYLINE_UNIQUE_NAME(singleSpreader)("SingleHoldablesSpreader");
static const engine::ComponentRegistration<HoldersInfoAggregator> STOREYLINE_UNIQUE_NAME(aggregator)("HoldersInfoAggregator");
static const engine::ComponentRegistration<HoldableCollisionTrigger> STOREYLINE_UNIQUE_NAME(holdableTrigger)("HoldableCollisionTrigger");
static const engine::ComponentRegistration<HoldableProviderCollisionTrigger> STOREYLINE_UNIQUE_NAME(providerTrigger)(
    "HoldableProviderCollisionTrigger");
static const engine::ComponentRegistration<JointableCollisionTrigger> STOREYLINE_UNIQUE_NAME(jointableTrigger)("JointableCollisionTrigger");

// The faces count as inside: with bounds from 0 to 2 on an axis, a coordinate of exactly 2 passes.
bool InsideBox(const engine::BoxCollider& box, const engine::Vector3& p) {
    engine::Vector3 min, max;
    box.GetBounds(min, max);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

void HoldableDropZone::Start() {
    if (auto* trigger = TriggerOf(collisionTrigger, *this))
        entered_ = trigger->OnEnter.Subscribe([this](Holdable& h) { OnEnter(h); });
}

void HoldableDropZone::OnEnter(Holdable& holdable) {
    auto* holder = holdable.GetHolder();
    // An object nobody carries raises no event. A held one is released through its holder first,
    // so HoldableDropped listeners run after the drop call.
    if (!holder) return;
    holder->DropHoldable();
    HoldableDropped.Invoke(holdable);
}

void HoldableReturnZone::AddHoldable(Holdable& holdable) { holdables.emplace_back(&holdable); }

// Only queues the object; the queue goes to ReturnZonePass together with the list in the next
// Update.
void HoldableReturnZone::RemoveHoldable(Holdable& holdable) { holdablesToRemove_.emplace_back(&holdable); }

void HoldableReturnZone::FindHoldables() {
    holdables.clear();
    for (auto* h : gameObject().GetComponentsInChildren<Holdable>(true)) holdables.emplace_back(h);
}

void HoldableReturnZone::Start() { allowedZone_ = gameObject().GetComponent<engine::BoxCollider>(); }

void HoldableReturnZone::Update() {
    ReturnZonePass(holdables, holdablesToRemove_, allowedZone_.Get(), [](Holdable& holdable) {
        // A carried object goes back through its holder; one without a holder is just placed at
        // its start, with no Returned event.
        if (auto* holder = holdable.GetHolder()) {
            holder->ReturnHoldable();
            return;
        }
        engine::Log::Warning("How did this happen? :surprised:");
        holdable.PlaceAtStart();
    });
}

void MultiHoldablesSpreader::Awake() {
    if (auto* trigger = TriggerOf(collisionTrigger, *this))
        connections_ += trigger->OnEnter.Subscribe([this](Holdable& h) { OnEnter(h); });
    for (auto& ref : Holders) {
        auto* holder = ref.Get();
        if (!holder) continue;
        connections_ += holder->HoldFinished.Subscribe([this, holder] {
            // The holder's event carries no object, so it is read here; if the point is empty by
            // then, nothing is passed on.
            if (auto* held = holder->CurrentHoldable()) HoldFinished.Invoke(*held);
        });
    }
}

void MultiHoldablesSpreader::OnEnter(Holdable& holdable) {
    if (!holdable.Multi) return;
    for (auto& ref : Holders) {
        auto* holder = ref.Get();
        // The first point in list order that accepts takes the object, and the return keeps it
        // from being offered to the next ones.
        if (holder && holder->CanTake(holdable)) {
            holder->Take(holdable);
            return;
        }
    }
}

void SingleHoldablesSpreader::Awake() {
    if (auto* trigger = TriggerOf(collisionTrigger, *this))
        connections_ += trigger->OnEnter.Subscribe([this](Holdable& h) {
            // Multi objects are left to MultiHoldablesSpreader; the provider path below does not
            // look at the flag.
            if (!h.Multi) TryTake(h);
        });
    if (auto* trigger = TriggerOf(providerCollisionTrigger, *this))
        connections_ += trigger->OnEnter.Subscribe([this](HoldableProvider& p) {
            if (auto* h = p.holdable.Get()) TryTake(*h);
        });
}

void SingleHoldablesSpreader::TryTake(Holdable& holdable) {
    auto* point = holder.Get();
    if (point && point->CanTake(holdable)) point->Take(holdable);
}

int HoldersInfoAggregator::HoldablesCount() const {
    // Counted afresh on each call; an unset reference counts as not holding, so two points holding
    // and one unset give 2.
    return static_cast<int>(std::count_if(holders.begin(), holders.end(), [](const engine::Ref<Holder>& h) {
        return h && h->Holding();
    }));
}

void HoldersInfoAggregator::OnEnable() {
    // Switching it on twice must not report every change twice.
    connections_.Clear();
    for (auto& ref : holders) {
        auto* holder = ref.Get();
        if (!holder) continue;
        // The object is passed as a pointer that may be null, unlike in MultiHoldablesSpreader,
        // where an empty point is skipped.
        connections_ += holder->HoldStarted.Subscribe([this, holder] { HoldStarted.Invoke(*holder, holder->CurrentHoldable()); });
        connections_ += holder->HoldFinished.Subscribe([this, holder] { HoldFinished.Invoke(*holder, holder->CurrentHoldable()); });
    }
}

}  // namespace game
