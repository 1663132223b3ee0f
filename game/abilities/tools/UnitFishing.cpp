/*
 * Runs a unit's fishing from trigger contact to animation. Entering a zone stores it, subscribes
 * to its station and tries to start; leaving it unsubscribes and stops. UnitFishing passes the
 * station's progress on as its own events, which UnitFishingAnimation turns into layer weight and
 * trigger changes, while its Update eases a blend value toward the station's progress.
 * RotationToFishing subscribes to nothing and reads the rod's state when asked.
 */
#include "game/abilities/tools/UnitFishing.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "game/abilities/tools/ToolSites.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<UnitFishing> STOREYLINE_UNIQUE_NAME(fishing)("UnitFishing");
static const engine::ComponentRegistration<RotationToFishing> STOREYLINE_UNIQUE_NAME(rotation)("RotationToFishing");
static const engine::ComponentRegistration<UnitFishingAnimation> STOREYLINE_UNIQUE_NAME(animation)("UnitFishingAnimation");

namespace {
// The reference holds a component, so the interface is reached by a cast across types. An empty
// reference gives null.
IFishingZone* ZoneOf(const engine::Ref<engine::Component>& ref) { return dynamic_cast<IFishingZone*>(ref.Get()); }
}  // namespace

IFishingZone* UnitFishing::FishingZone() const { return ZoneOf(fishingZone_); }

bool UnitFishing::IsFishing() const {
    auto* zone = FishingZone();
    auto* station = zone ? zone->Station() : nullptr;
    // Standing in the zone is not enough: the station must be serving this unit's own stack.
    return station && station->GetUnitStackHolder() == unitStack.Get();
}

void UnitFishing::ShowRod(bool shown) {
    if (auto* rod = fishingInstrument.Get()) rod->SetActive(shown);
}

void UnitFishing::OnTriggerEnter(engine::Collider& other) {
    auto* zone = other.gameObject().GetComponent<IFishingZone>();
    if (!zone) return;
    fishingZone_ = dynamic_cast<engine::Component*>(zone);
    auto* station = zone->Station();
    if (!station) return;
    auto* served = station->GetUnitStackHolder();
    // A station busy with another stack turns the unit away; one that is idle or already serves
    // this stack lets it go on.
    if (served && served != unitStack.Get()) return;
    // Drops the subscriptions to an earlier station, so one catch isn't reported twice after a
    // second entry.
    station_.Clear();
    station_ += station->ProgressReady().Subscribe([this] { OnCatch.Invoke(); });
    station_ += station->PrepareFinished().Subscribe([this] { OnFinishedCatch.Invoke(); });
    StartFishing();
}

void UnitFishing::OnTriggerExit(engine::Collider& other) {
    auto* zone = other.gameObject().GetComponent<IFishingZone>();
    if (!zone) return;
    // StopFishing resets whichever zone is stored, so the one being left is stored first.
    fishingZone_ = dynamic_cast<engine::Component*>(zone);
    station_.Clear();
    StopFishing();
}

void UnitFishing::StartFishing() {
    // The unit puts down what it carries to take the rod, even when the fish pad turns it away.
    if (auto* stack = unitStack.Get()) stack->DecreaseAll();
    auto* zone = FishingZone();
    // A full zone ends the attempt here: no event, no rod, and inZone_ is not set.
    if (!zone || zone->StackIsFull()) return;
    // Listeners run before SetUnit, so they can't count on the station serving this unit yet.
    OnStartFishing.Invoke(*zone);
    ShowRod(true);
    zone->SetUnit(*this);
    inZone_ = true;
}

void UnitFishing::StopFishing() {
    // Raised on each zone exit, even when the unit was turned away and no start was announced.
    OnStopFishing.Invoke();
    ShowRod(false);
    if (auto* zone = FishingZone()) zone->ResetUnit(*this);
    inZone_ = false;
}

void RotationToFishing::Awake() { unitFishing_ = gameObject().GetComponentInChildren<UnitFishing>(true); }

bool RotationToFishing::ReadyToRotate() const {
    auto* f = unitFishing_.Get();
    // InZone covers a start that went through, IsFishing that the station still serves this unit.
    return f && f->InZone() && f->IsFishing();
}

engine::Vector3 RotationToFishing::GetRotatePoint() const {
    auto* f = unitFishing_.Get();
    auto* zone = f ? f->FishingZone() : nullptr;
    // Without a zone the answer is the unit's own position, so callers always get a valid point.
    return zone ? zone->FishingPoint() : transform().position();
}

void UnitFishingAnimation::Awake() {
    if (!unitFishing) unitFishing = gameObject().GetComponent<UnitFishing>();
}

void UnitFishingAnimation::OnEnable() {
    connections_.Clear();
    auto* f = unitFishing.Get();
    if (!f) return;
    connections_ += f->OnCatch.Subscribe([this] { AnimateFishery(); });
    connections_ += f->OnFinishedCatch.Subscribe([this] { ResetTrigger(); });
    connections_ += f->OnStartFishing.Subscribe([this](IFishingZone& zone) { StartFishing(zone); });
    connections_ += f->OnStopFishing.Subscribe([this] { StopFishing(); });
}

void UnitFishingAnimation::StartFishing(IFishingZone& zone) {
    fishingZone_ = dynamic_cast<engine::Component*>(&zone);
    if (auto* a = animator.Get()) a->SetLayerWeight(LayerIndex, 1);
    updateBlendTree_ = true;
}

void UnitFishingAnimation::StopFishing() {
    if (auto* a = animator.Get()) a->SetLayerWeight(LayerIndex, 0);
    updateBlendTree_ = false;
}

void UnitFishingAnimation::AnimateFishery() {
    // Further progress events are ignored until ResetTrigger: three in a row set the animator
    // trigger once.
    if (triggerIsActive_) return;
    triggerIsActive_ = true;
    if (auto* a = animator.Get()) a->SetTrigger(FishingTrigger);
}

void UnitFishingAnimation::ResetTrigger() {
    triggerIsActive_ = false;
    if (auto* a = animator.Get()) a->ResetTrigger(FishingTrigger);
}

void UnitFishingAnimation::Update() {
    auto* a = animator.Get();
    auto* zone = ZoneOf(fishingZone_);
    auto* station = zone ? zone->Station() : nullptr;
    if (!updateBlendTree_ || !a || !station) return;
    // The cap at 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    const float old = a->GetFloat(FishingMotion);
    // From 0.2 toward a progress of 1.0 with t = 0.5, the value becomes 0.2 + 0.8 * 0.5 = 0.6.
    a->SetFloat(FishingMotion, old + (station->Progress() - old) * t);
}

}  // namespace game
