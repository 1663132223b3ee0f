#include "game/activities/garden/GardenBush.h"

#include "engine/core/Time.h"

namespace game {

static const engine::ComponentRegistration<GardenBush> registration("GardenBush");

void GardenBush::Start() { SetBushState(currentState); }

void GardenBush::SetBushState(GardenBushStateEnum state) {
    // No planting spot yet: a bush waiting for its box is simply old.
    if (state == GardenBushStateEnum::Stack) state = GardenBushStateEnum::Old;
    currentState = state;
    if (auto* o = oldBush.Get()) o->SetActive(state == GardenBushStateEnum::Old);
    if (auto* n = newBush.Get()) n->SetActive(state == GardenBushStateEnum::New);
    newFor_ = 0;
    if (state == GardenBushStateEnum::Old)
        OnBushOld.Invoke(*this);
    else
        OnBushNew.Invoke(*this);
}

bool GardenBush::TakeCutProgress(float amount) {
    cutProgress_ += amount;
    if (cutProgress_ <= cutProgressLimit) return false;
    cutProgress_ = 0;
    OnCut.Invoke();
    SetBushState(GardenBushStateEnum::New);
    return true;
}

void GardenBush::Update() {
    if (currentState != GardenBushStateEnum::New || expirationTime <= 0) return;
    newFor_ += engine::Time::deltaTime();
    if (newFor_ >= expirationTime) SetBushState(GardenBushStateEnum::Old);
}

}  // namespace game
