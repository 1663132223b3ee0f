#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/drops/IDropSource.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/resident/EmotionEmoji.h"
#include "game/residents/resident/ResidentLinks.h"

#include <vector>

namespace game {

// Every food counter pays through the drop table as the post does; the resident kinds of the table
// are never a counter's own.
inline constexpr EDropSource kFoodCounterDropSource = EDropSource::Post;

// A counter that sells from its food stack: a resident takes one product and pays onto the counter's
// money pile, or through the drop table when dropMoney is set. Once its business is upgraded it earns
// more per visit.
class FoodEstablishmentActivityPoint : public AActivityPoint, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Inject(&FoodEstablishmentActivityPoint::signalBus_)
            .Field("foodStack", &FoodEstablishmentActivityPoint::foodStack)
            .Field("palette", &FoodEstablishmentActivityPoint::palette)
            .Field("upgradeMoneyMultiplier", &FoodEstablishmentActivityPoint::upgradeMoneyMultiplier)
            .Field("dropMoney", &FoodEstablishmentActivityPoint::dropMoney)
            .Field("IsUpgrade", &FoodEstablishmentActivityPoint::IsUpgrade);
    }

    EDropSource Type() const override { return kFoodCounterDropSource; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    // A resident is on its way or served, or there is nothing to sell: newcomers queue.
    bool WaitingLineRequest() const override { return assignedResident || !HaveProducts(); }

    bool HaveProducts() const;
    // One product fewer on the stack, when there is one.
    bool TryTakeProduct();
    void PutMoney(int count);
    // What the counter puts on its pile for a payment: multiplied once upgraded, whole money.
    int PaymentFor(int money) const {
        return IsUpgrade ? static_cast<int>(static_cast<float>(money) * upgradeMoneyMultiplier) : money;
    }

    engine::Ref<ProductStack> foodStack;
    engine::Ref<CollectablesPalette> palette;
    float upgradeMoneyMultiplier = 2;
    bool dropMoney = false;
    // Set by the business's upgrade, never reset.
    bool IsUpgrade = false;

protected:
    bool requestActive() const override { return HaveProducts(); }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    bool dropDisabled_ = false;
};

class CafeActivityPoint : public FoodEstablishmentActivityPoint {};

class RestaurantTable;

// The tables of a restaurant, in list order.
class RestaurantTablesAggregator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("tables", &RestaurantTablesAggregator::tables).Method("FindTables", &RestaurantTablesAggregator::FindTables);
    }

    // The first table that is free and shown, or none.
    RestaurantTable* FreeTable() const;
    bool HaveTables() const { return FreeTable() != nullptr; }
    void FindTables();
    void Awake() override {
        if (tables.empty()) FindTables();
    }

    std::vector<engine::Ref<RestaurantTable>> tables;
};

// A counter whose visitors eat at its tables when one is free.
class RestaurantActivityPoint : public FoodEstablishmentActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        FoodEstablishmentActivityPoint::Reflect(r);
        r.Field("Tables", &RestaurantActivityPoint::Tables);
    }
    engine::Ref<RestaurantTablesAggregator> Tables;
};

class FishActivityPoint : public RestaurantActivityPoint {};

// A grill by a fire: always wants a resident, who waits at it for a sausage and then sits by the fire.
// Its input pad is open only while a resident waits, and shuts as soon as one product is on its way.
class BarbecueActivityPoint : public FoodEstablishmentActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        FoodEstablishmentActivityPoint::Reflect(r);
        r.Field("productStack", &BarbecueActivityPoint::productStack)
            .Field("firePoint", &BarbecueActivityPoint::firePoint)
            .Field("NegativeEmotionType", &BarbecueActivityPoint::NegativeEmotionType);
    }

    void Start() override;
    void OnDestroy() override { moved_.Disconnect(); }
    void ActivateStack();
    void DiactivateStack();
    engine::Transform& FirePoint() const { return firePoint ? firePoint->transform() : transform(); }

    engine::Ref<ProductStack> productStack;
    engine::Ref<engine::GameObject> firePoint;
    EmotionType NegativeEmotionType = EmotionType::Negative;

protected:
    bool requestActive() const override { return true; }

private:
    engine::Connection moved_;
};

// A table and its seat; an eater destroyed at it frees it.
class RestaurantTable : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("sittingPlace", &RestaurantTable::sittingPlace)
            .Field("sittingOffset", &RestaurantTable::sittingOffset)
            .Field("meal", &RestaurantTable::meal);
    }

    bool Occupied() const { return assignedResident_.Get() != nullptr; }
    engine::Transform& SittingPlace() const { return sittingPlace ? sittingPlace->transform() : transform(); }
    engine::Vector3 SittingOffset() const { return sittingOffset; }
    ResidentLinks* AssignedResident() const { return assignedResident_.Get(); }
    void AssignResident(ResidentLinks& resident) { assignedResident_ = &resident; }
    void RemoveResident() { assignedResident_.Reset(); }
    void ShowMeal() { SetMeal(true); }
    void HideMeal() { SetMeal(false); }

    engine::Ref<engine::GameObject> sittingPlace;
    engine::Vector3 sittingOffset{0, 0, 0};
    engine::Ref<engine::GameObject> meal;

private:
    void SetMeal(bool shown) {
        if (auto* m = meal.Get()) m->SetActive(shown);
    }
    engine::Ref<ResidentLinks> assignedResident_;
};

// Marks the fire a barbecue's guests sit by.
class CookingBarbecue : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};

}  // namespace game
