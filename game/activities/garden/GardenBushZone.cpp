/*
 * Links the bushes of a zone to one mower, remembered in CheckOldBush. A bush turning old starts
 * that mower cutting; a bush turning new stops it only if a fresh scan finds no old bush left.
 * Without a remembered mower these events do nothing.
 */
#include "game/activities/garden/GardenBushZone.h"

#include "engine/core/Reflection.h"
#include "game/activities/garden/GardenBush.h"
#include "game/abilities/tools/UnitLawnMower.h"

namespace game {

static const engine::ComponentRegistration<GardenBushZone> STOREYLINE_UNIQUE_NAME(registration)("GardenBushZone");

bool GardenBushZone::CheckOldBush(UnitLawnMower& mower, IGardenBush*& bush) {
    unitLawnMower_ = &mower;
    for (auto& ref : gardenBushes) {
        auto* b = ref.Get();
        if (b && b->currentState == GardenBushStateEnum::Old) {
            bush = b;
            return true;
        }
    }
    bush = nullptr;
    return false;
}

void GardenBushZone::OnEnable() {
    for (auto& ref : gardenBushes) {
        auto* bush = ref.Get();
        if (!bush) continue;
        connections_ += bush->OnBushOld.Subscribe([this](GardenBush& b) {
            if (auto* mower = GetMower()) mower->StartCutBush(b);
        });
        connections_ += bush->OnBushNew.Subscribe([this](GardenBush&) {
            auto* mower = GetMower();
            IGardenBush* old = nullptr;
            if (mower && !CheckOldBush(*mower, old)) mower->StopCutBush();
        });
    }
}

void GardenBushZone::OnDisable() {
    // The mower is told before the reference is reset, since GetMower returns null afterwards.
    if (auto* mower = GetMower()) mower->PlayerExit(*this);
    unitLawnMower_.Reset();
    connections_.Clear();
}

}  // namespace game
