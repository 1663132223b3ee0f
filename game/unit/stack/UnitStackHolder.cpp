/*
 * Tracks a unit's carried pieces with Count, which is both the number held and the index of the
 * next free slot. Adding shows that slot and raises the carrying layer's weight; removing hides
 * the top one, and at zero the kind and weight are reset. Leaving an activity zone empties the
 * whole stack.
 */
#include "game/unit/stack/UnitStackHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/unit/stack/IProductStack.h"
#include "game/unit/stack/StackProduct.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<UnitStackHolder> STOREYLINE_UNIQUE_NAME(registration)("UnitStackHolder");

// Null when the last piece came without a pad or the pad is gone.
IProductStack* UnitStackHolder::lastProductStack() const {
    return dynamic_cast<IProductStack*>(lastProductStack_.Get());
}

void UnitStackHolder::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= SlotCount()) return;
    if (auto* slot = StackObject[static_cast<size_t>(index)].Get()) slot->gameObject().SetActive(shown);
}

void UnitStackHolder::SetCarryingWeight(float weight) {
    if (auto* a = animator.Get()) a->SetLayerWeight(kCarryingLayer, weight);
}

void UnitStackHolder::Add(ProductTypeEnum type, IProductStack* productStack) {
    // Count is writable; a negative one would otherwise address a slot below the first.
    if (Count < 0) Count = 0;
    if (Count >= SlotCount()) return;
    int slot = Count++;
    // Set before the slot is shown, because StackProduct reads the holder's kind as it is switched
    // on.
    ProductType = type;
    ShowSlot(slot, true);
    SetCarryingWeight(1);
    OnAddProduct.Invoke();
    lastProductStack_ = dynamic_cast<engine::Component*>(productStack);
}

void UnitStackHolder::Decrease() {
    if (Count < 1) return;
    // Decremented first so Count indexes the top slot: with 3 pieces, slot 2 is hidden.
    --Count;
    ShowSlot(Count, false);
    OnDecreaseProduct.Invoke();
    if (Count == 0) ResetStackHolder();
}

void UnitStackHolder::DecreaseAll() {
    for (int i = 0; i < Count; ++i) {
        ShowSlot(i, false);
        // One call per piece, all to the pad of the latest Add.
        if (auto* pad = lastProductStack()) pad->AddProductToStack();
    }
    Count = 0;
    ResetStackHolder();
}

void UnitStackHolder::ResetStackHolder() {
    SetCarryingWeight(0);
    ProductType = ProductTypeEnum::None;
    OnZeroProduct.Invoke();
}

void UnitStackHolder::OnTriggerExit(engine::Collider& other) {
    if (!other.isTrigger()) return;
    if (other.gameObject().GetComponent<IActivityZone>()) DecreaseAll();
}

}  // namespace game
