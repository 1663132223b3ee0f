#include "game/residents/activity/ProductStack.h"

namespace game {

void ProductStack::Awake() {
    for (int i = 0; i < MaxCount(); ++i) ShowSlot(i, false);
}

void ProductStack::ShowSlot(int index, bool shown) {
    if (auto* slot = stackobject[static_cast<size_t>(index)].Get()) slot->SetActive(shown);
}

void ProductStack::AddProductToStack() {
    if (Full()) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    ShowSlot(count_, true);
    ++count_;
    OnAdd.Invoke();
}

void ProductStack::DecreaseProductFromStack() {
    if (count_ <= 0) return;
    --count_;
    OnDecrease.Invoke();
    ShowSlot(count_, false);
}

}  // namespace game
