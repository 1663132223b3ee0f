#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/OwnedTweens.h"
#include "game/unit/stack/IProductStack.h"
#include "game/unit/stack/ProductTypeEnum.h"

#include <vector>

namespace game {

class UnitStackHolder;

// A pad of visible product slots of one kind with a zone in which one unit at a time is served, the
// others waiting in order of arrival. A giver hands its products to the unit, a taker takes the unit's
// products of its kind, one per takeTimeLimit. An upgrade of its business changes the kind.
class ProductStack : public engine::Component, public IProductStack {
public:
    // How high above the pad a flying product lands, and how it jumps.
    static constexpr float kLandingHeight = 0.75f;
    static constexpr float kFlightPower = 2.25f;
    static constexpr float kFlightDuration = 0.7f;
    static constexpr float kReturnPower = 3.5f;
    static constexpr float kReturnDuration = 1;
    // A thrown-away product is gone this long after it was thrown.
    static constexpr float kReturnLifetime = 1;
    static constexpr float kZoneGrowth = 1.4f;
    static constexpr float kZoneTweenDuration = 0.2f;

    engine::Event<> OnAdd;
    engine::Event<> OnMoveProduct;
    engine::Event<> OnDecrease;
    engine::Event<> OnAddUnit;
    engine::Event<> OnRemoveUnit;
    engine::Event<> OnActivate;
    engine::Event<ProductStack&> OnDeactivate;

    // A taker shows each taken product flying to the pad and counts it on landing.
    bool visualMove = false;
    bool giver = false;
    // A product arriving at a full pad is thrown away visibly.
    bool needReturn = true;
    ProductTypeEnum productType = ProductTypeEnum::None;
    // The visible slots in fill order; their number is the capacity.
    std::vector<engine::Ref<engine::GameObject>> stackobject;
    float takeTimeLimit = 0.2f;
    float takeTimeDelay = 0;
    // The zone's marking, enlarged while a unit is served; bots walk to it.
    engine::Ref<engine::GameObject> activeZone;
    // Where thrown-away products fly; without one a product arriving at a full pad is lost.
    engine::Ref<engine::GameObject> finishReturnTransform;
    // The template of a flying product.
    engine::TemplateRef product;
    engine::Ref<JellyScaleAnimation> scaleAnimation;

    std::vector<engine::Transform*> StackPositions() const;
    int CurrentCount() const { return count_; }
    int MaxCount() const { return static_cast<int>(stackobject.size()); }
    int CountLeft() const { return MaxCount() - count_; }
    bool HaveProducts() const { return count_ > 0; }
    bool Full() const { return count_ >= MaxCount(); }
    bool Occupied() const { return unitStackHolder_.Get() != nullptr; }
    bool IsActive() const { return isActive_; }
    bool CanWork() const { return canWork_; }
    engine::Transform* ActivateZone() const { return activeZone ? &activeZone->transform() : &transform(); }
    UnitStackHolder* ServedUnit() const { return unitStackHolder_.Get(); }
    UnitStackHolder* LastUnit() const { return lastUnit_.Get(); }
    size_t WaitingCount() const { return waitingUnits_.size(); }

    void AddProductToStack() override;
    void DecreaseProductFromStack();
    // A copy of the product jumps from start onto the pad and is counted on landing; a full pad lets it
    // fly only when animateFullStack is set (and then throws it away or loses it on landing).
    void MoveProductToStack(const engine::Transform& start, bool animateFullStack);
    void ReturnProduct();
    void SetActiveStack(bool active);
    void SetProductType(ProductTypeEnum type) { productType = type; }
    void SetProductPrefab(const engine::TemplateRef& prefab) { product = prefab; }
    void AddUnit(UnitStackHolder& unit);
    void RemoveUnit(UnitStackHolder& unit);
    void RemoveUnitIfEmpty();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("visualMove", &ProductStack::visualMove)
            .Field("giver", &ProductStack::giver)
            .Field("needReturn", &ProductStack::needReturn)
            .Field("productType", &ProductStack::productType)
            .Field("stackobject", &ProductStack::stackobject)
            .Field("takeTimeLimit", &ProductStack::takeTimeLimit)
            .Field("takeTimeDelay", &ProductStack::takeTimeDelay)
            .Field("activeZone", &ProductStack::activeZone)
            .Field("finishReturnTransform", &ProductStack::finishReturnTransform)
            .Field("product", &ProductStack::product)
            .Field("scaleAnimation", &ProductStack::scaleAnimation);
        r.Method("AddProductToStack", &ProductStack::AddProductToStack);
        r.Method("DecreaseProductFromStack", &ProductStack::DecreaseProductFromStack);
        r.Method("ReturnProduct", &ProductStack::ReturnProduct);
        r.Method("RemoveUnitIfEmpty", &ProductStack::RemoveUnitIfEmpty);
    }

private:
    void ShowSlot(int index, bool shown);
    void ScaleZone(float factor);
    void Transfer();
    // Flying copies hang under the pad's parent, so a pad switched off does not hide them and a level
    // that goes takes them along.
    engine::Transform* FlightParent() const;

    float takeTime_ = 0;
    int count_ = 0;
    bool canWork_ = false;
    bool isActive_ = true;
    engine::Vector3 activeZoneImageStartScale_{1, 1, 1};
    engine::Tween activeZoneScaleTween_;
    // Units are components of other objects that may go at any time: every handle is weak.
    engine::Ref<UnitStackHolder> unitStackHolder_;
    std::vector<engine::Ref<UnitStackHolder>> waitingUnits_;
    engine::Ref<UnitStackHolder> lastUnit_;
    OwnedTweens flights_;
};

// Shows the full label exactly while its stack is full.
class ProductStackView : public engine::Component {
public:
    engine::Ref<engine::GameObject> fullText;
    engine::Ref<ProductStack> productStack;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("fullText", &ProductStackView::fullText).Field("productStack", &ProductStackView::productStack);
    }

private:
    void Refresh();
    engine::Connections connections_;
};

// On a thrown-away product: it goes a while after it was thrown.
class ReturnProductDestroyer : public engine::Component {
public:
    void Destroy(float seconds);
    void OnDestroy() override { timer_.Kill(); }

    template <class R>
    static void Reflect(R&) {}

private:
    engine::Tween timer_;
};

}  // namespace game
