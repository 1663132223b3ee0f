/*
 * Trigger contacts decide when a unit mows. Entering a bush zone with free hands asks the zone for
 * an old bush and starts cutting; leaving the zone stops it. SetMowing keeps the flag, the
 * animator layer and the tool object in step, so starts and stops both go through it. LawnMowerSaw
 * works from its own trigger contacts and does not read the mower's flag.
 */
#include "game/abilities/tools/UnitLawnMower.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "game/abilities/tools/ToolSites.h"

namespace game {

static const engine::ComponentRegistration<UnitLawnMower> STOREYLINE_UNIQUE_NAME(mower)("UnitLawnMower");
static const engine::ComponentRegistration<LawnMowerSaw> STOREYLINE_UNIQUE_NAME(saw)("LawnMowerSaw");
static const engine::ComponentRegistration<SawRotator> STOREYLINE_UNIQUE_NAME(rotator)("SawRotator");

void UnitLawnMower::SetMowing(bool on) {
    cutting_ = on;
    if (auto* a = animator.Get()) a->SetLayerWeight(kMowingLayer, on ? 1.0f : 0.0f);
    if (auto* tool = lawnMowerInstrument.Get()) tool->SetActive(on);
}

void UnitLawnMower::StartCutBush(IGardenBush& bush) {
    // Handlers run before SetMowing, so inside them Cutting() still gives its earlier value.
    OnStartCut.Invoke(bush);
    SetMowing(true);
}

void UnitLawnMower::StopCutBush() { SetMowing(false); }

void UnitLawnMower::PlayerExit(IGardenBushZone& zone) {
    StopCutBush();
    zone.PlayerExit();
}

void UnitLawnMower::OnTriggerEnter(engine::Collider& other) {
    auto* zone = other.gameObject().GetComponent<IGardenBushZone>();
    if (!zone) return;
    // Busy hands are not registered, so a bush turning old later does not call this mower either.
    auto* stack = unitStackHolder.Get();
    // A missing stack holder counts as free hands.
    if (stack && stack->Count != 0) return;
    IGardenBush* bush = nullptr;
    if (zone->CheckOldBush(*this, bush) && bush) StartCutBush(*bush);
}

void UnitLawnMower::OnTriggerExit(engine::Collider& other) {
    if (auto* zone = other.gameObject().GetComponent<IGardenBushZone>()) PlayerExit(*zone);
}

void LawnMowerSaw::OnTriggerStay(engine::Collider& other) {
    auto* bush = other.gameObject().GetComponent<IGardenBush>();
    // IsOld is asked first, so a bush that is not old takes no cut progress.
    if (bush && bush->IsOld() && bush->TakeCutProgress(cutPower)) OnCut.Invoke();
}

void SawRotator::Update() {
    auto& t = transform();
    // The step is not scaled by frame time: at 15 degrees a frame, 24 frames make a full turn.
    t.SetLocalRotation(t.localRotation() * engine::math::AngleAxis(kDegreesPerFrame, {0, 1, 0}));
}

}  // namespace game
