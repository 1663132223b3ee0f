/*
 * Hands products between a unit in a trigger zone and the pad's slots. Trigger events pick the
 * served unit and fill the waiting list, Update collects time, and Transfer then moves one
 * product, either straight into the count or by a flight that is counted on landing.
 * AddProductToStack and DecreaseProductFromStack change count_ together with the slots, so with 3
 * products slots 0 to 2 are shown. The two small components at the end drive the full label and
 * remove thrown-away copies.
 */
#include "game/residents/activity/ProductStack.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <algorithm>

namespace game {

void ProductStack::Awake() {
    for (int i = 0; i < MaxCount(); ++i) ShowSlot(i, false);
    // The untouched scale is kept once, so ScaleZone multiplies the same base each time and
    // repeated growth stays at 1.4 instead of compounding.
    if (activeZone) activeZoneImageStartScale_ = activeZone->transform().localScale();
}

std::vector<engine::Transform*> ProductStack::StackPositions() const {
    std::vector<engine::Transform*> out;
    for (auto& slot : stackobject) out.push_back(slot ? &slot->transform() : nullptr);
    return out;
}

void ProductStack::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= MaxCount()) return;
    if (auto* slot = stackobject[static_cast<size_t>(index)].Get()) slot->SetActive(shown);
}

engine::Transform* ProductStack::FlightParent() const { return transform().parent(); }

void ProductStack::AddProductToStack() {
    if (Full()) {
        if (needReturn) ReturnProduct();
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // The old count is the index of the first free slot: at 2 products slot 2 appears and the
    // count becomes 3. Listeners run after both and may already take the product away again.
    ShowSlot(count_, true);
    ++count_;
    OnAdd.Invoke();
    if (auto* jelly = scaleAnimation.Get()) jelly->Scale();
}

void ProductStack::DecreaseProductFromStack() {
    if (count_ <= 0) return;
    --count_;
    OnDecrease.Invoke();
    // The reduced count is the index of the last filled slot: from 3 it drops to 2 and slot 2 goes
    // dark.
    ShowSlot(count_, false);
}

void ProductStack::MoveProductToStack(const engine::Transform& start, bool animateFullStack) {
    if (Full() && !animateFullStack) return;
    engine::InstantiateOptions options;
    options.parent = FlightParent();
    options.setPose = true;
    options.position = start.position();
    options.rotation = start.rotation();
    engine::GameObject* copy = product.empty() ? nullptr : engine::Instantiate(product, options);
    // Takeoff is announced here, while count_ rises only on landing. Several copies can thus be
    // airborne for one free slot, and AddProductToStack checks for room again when each arrives.
    OnMoveProduct.Invoke();
    engine::Ref<ProductStack> self(this);
    if (!copy) {
        // Without a product to show the product still arrives, at once.
        AddProductToStack();
        return;
    }
    engine::Ref<engine::GameObject> flying(copy);
    engine::Vector3 landing = transform().position() + engine::Vector3(0, kLandingHeight, 0);
    flights_.Add(engine::Tweens::Jump(copy->transform(), landing, kFlightPower, 1, kFlightDuration).OnComplete([self, flying] {
        if (auto* stack = self.Get()) stack->AddProductToStack();
        if (flying) engine::Destroy(flying.Get());
    }));
}

void ProductStack::ReturnProduct() {
    auto* finish = finishReturnTransform.Get();
    if (!finish || product.empty()) return;
    // Slot 0 shows the pad's product, so the pad's product template is what flies away.
    engine::Transform* slot = MaxCount() > 0 && stackobject[0] ? &stackobject[0]->transform() : &transform();
    engine::InstantiateOptions options;
    options.parent = FlightParent();
    options.setPose = true;
    options.position = slot->position();
    options.rotation = slot->rotation();
    // The count stays as it is, since the arriving product was never counted; only a copy flies.
    engine::GameObject* copy = engine::Instantiate(product, options);
    if (!copy) return;
    copy->SetActive(true);
    copy->AddComponent<ReturnProductDestroyer>()->Destroy(kReturnLifetime);
    engine::Tweens::Jump(copy->transform(), finish->transform().position(), kReturnPower, 1, kReturnDuration);
}

void ProductStack::SetActiveStack(bool active) {
    isActive_ = active;
    if (active)
        OnActivate.Invoke();
    else
        OnDeactivate.Invoke(*this);
}

void ProductStack::ScaleZone(float factor) {
    auto* zone = activeZone.Get();
    if (!zone) return;
    // An unfinished tween would go on writing the same scale.
    activeZoneScaleTween_.Kill();
    activeZoneScaleTween_ = engine::Tweens::Scale(zone->transform(), activeZoneImageStartScale_ * factor, kZoneTweenDuration);
}

void ProductStack::AddUnit(UnitStackHolder& unit) {
    if (Occupied())
        waitingUnits_.emplace_back(&unit);
    else
        unitStackHolder_ = &unit;
    canWork_ = true;
    OnAddUnit.Invoke();
    ScaleZone(kZoneGrowth);
}

void ProductStack::RemoveUnit(UnitStackHolder& unit) {
    // Erasing first keeps the leaving unit from being picked again. With A served and B, C
    // waiting, A's exit serves B while the list stays B, C; B's exit then leaves C.
    std::erase_if(waitingUnits_, [&](const engine::Ref<UnitStackHolder>& u) { return !u || u.Get() == &unit; });
    if (unitStackHolder_.Get() == &unit || !unitStackHolder_) {
        // The next in line is served and keeps its place in the list until it leaves.
        unitStackHolder_ = waitingUnits_.empty() ? nullptr : waitingUnits_.front().Get();
    }
    if (!Occupied()) {
        canWork_ = false;
        ScaleZone(1);
    }
    OnRemoveUnit.Invoke();
}

void ProductStack::RemoveUnitIfEmpty() {
    auto* unit = unitStackHolder_.Get();
    if (unit && unit->Empty()) RemoveUnit(*unit);
}

void ProductStack::OnTriggerEnter(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<UnitStackHolder>();
    if (!unit) return;
    // Remembered even if the unit is turned away below, because OnDisable uses this handle to take
    // the latest visitor out.
    lastUnit_ = unit;
    // The kind plays no part at the door: a unit with the wrong kind is served and nothing moves.
    if (giver ? !unit->Full() : !unit->Empty()) AddUnit(*unit);
}

void ProductStack::OnTriggerExit(engine::Collider& other) {
    if (auto* unit = other.gameObject().GetComponent<UnitStackHolder>()) RemoveUnit(*unit);
}

void ProductStack::OnDisable() {
    if (auto* unit = lastUnit_.Get()) RemoveUnit(*unit);
}

void ProductStack::OnDestroy() {
    flights_.KillAll();
    activeZoneScaleTween_.Kill();
}

void ProductStack::Update() {
    if (!canWork_) return;
    if (!unitStackHolder_) {
        // The served unit was destroyed without leaving the zone: the next one in line takes its turn.
        std::erase_if(waitingUnits_, [](const engine::Ref<UnitStackHolder>& u) { return !u; });
        unitStackHolder_ = waitingUnits_.empty() ? nullptr : waitingUnits_.front().Get();
        if (!Occupied()) {
            canWork_ = false;
            ScaleZone(1);
            OnRemoveUnit.Invoke();
            return;
        }
    }
    // The time is cleared only by a completed transfer, so after a refused one the next fitting
    // product moves without another wait.
    takeTime_ += engine::Time::deltaTime();
    if (takeTime_ >= takeTimeLimit) Transfer();
}

void ProductStack::Transfer() {
    UnitStackHolder& unit = *unitStackHolder_.Get();
    if (giver) {
        // Empty hands accept any kind; otherwise the kinds must match.
        bool fits = unit.Count < unit.MaxCount && HaveProducts() &&
                    (unit.Count <= 0 || unit.ProductType == productType);
        if (!fits) return;
        unit.Add(productType, this);
        DecreaseProductFromStack();
        takeTime_ = 0;
        return;
    }
    // Only taking depends on isActive_; a giver goes on handing out.
    if (unit.Count < 1 || unit.ProductType != productType || !isActive_) return;
    if (visualMove) {
        // The flight starts at the unit's topmost slot, slot 2 for a count of 3, so it must be
        // worked out before Decrease lowers the count.
        int top = unit.Count - 1;
        engine::Transform* from = &unit.transform();
        if (top < static_cast<int>(unit.StackObject.size()))
            if (auto* slot = unit.StackObject[static_cast<size_t>(top)].Get()) from = &slot->transform();
        MoveProductToStack(*from, true);
    } else {
        AddProductToStack();
    }
    unit.Decrease();
    takeTime_ = 0;
    // An emptied unit gives up its turn while still standing in the zone.
    RemoveUnitIfEmpty();
}

// --- the full label and the thrown-away products

void ProductStackView::Start() {
    if (auto* stack = productStack.Get()) {
        connections_ += stack->OnAdd.Subscribe([this] { Refresh(); });
        connections_ += stack->OnDecrease.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void ProductStackView::Refresh() {
    auto* stack = productStack.Get();
    if (auto* label = fullText.Get()) label->SetActive(stack && stack->Full());
}

void ReturnProductDestroyer::Destroy(float seconds) {
    engine::Ref<engine::GameObject> self(&gameObject());
    // A second call restarts the countdown.
    timer_.Kill();
    timer_ = engine::Tweens::DelayedCall(
        seconds,
        [self] {
            if (self) engine::Destroy(self.Get());
        },
        false, engine::TweenTarget(gameObject()));
}

}  // namespace game
