#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/economy/drops/EDropSource.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/resident/ResidentStateMachine.h"

#include <string>

namespace engine::di {
class Container;
}

namespace game {

// What a visit pays: the count part of a roll of the drop table's row, 0 on a failed roll or without the
// drop system (a bare scene).
int VisitDropCount(engine::di::Container* container, EDropSource dropType);

// At a counter: take one product if there is one, pay its price, and go on as the kind says (leave, or
// sit at a free table); a visitor who finds the counter empty pays nothing and goes on all the same.
template <class T>
class VisitFoodEstablishmentActivity : public ActivityState<T> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&VisitFoodEstablishmentActivity::container_)
            .Field("OnProductTaken", &VisitFoodEstablishmentActivity::OnProductTaken)
            .Field("dropType", &VisitFoodEstablishmentActivity::dropType)
            .Field("showPositiveEmotion", &VisitFoodEstablishmentActivity::showPositiveEmotion)
            .Field("idleAnimator", &VisitFoodEstablishmentActivity::idleAnimator);
    }

    // Each read rolls anew.
    int DropCount() const { return VisitDropCount(container_, dropType); }

    void Enter() override { routine_ = this->StartCoroutine(Visit()); }
    void Exit() override { routine_.Stop(); }

    engine::EditorEvent OnProductTaken;
    EDropSource dropType = EDropSource::CafeResident;
    bool showPositiveEmotion = true;
    std::string idleAnimator;

protected:
    virtual void AfterTakeFood() { this->stateMachine->template Enter<AfterActivity>(); }

private:
    engine::Routine Visit() {
        if (auto* a = this->animator()) a->SetAnimatorController(idleAnimator);
        co_await engine::NextFrame{};
        if (T* point = this->activity(); point && point->TryTakeProduct()) {
            point->PutMoney(DropCount());
            OnProductTaken.Invoke();
            if (auto* e = this->emotions(); e && showPositiveEmotion) e->CreateEmotion(EmotionType::Positive);
        }
        AfterTakeFood();
    }

    engine::di::Container* container_ = nullptr;
    // Lives on the state's object: leaving the state or losing the resident ends it.
    engine::RoutineHandle routine_;
};

class VisitCafe : public VisitFoodEstablishmentActivity<CafeActivityPoint> {};

// Eating at a table: walk to its seat, sit, eat for a while with the plate on the table, get up and leave.
// The table is held from Setup until the eater gets up; an eater that goes meanwhile frees it.
class EatAtTheTable : public ResidentState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("eatingRange", &EatAtTheTable::eatingRange)
            .Field("meal", &EatAtTheTable::meal)
            .Field("goingAnimation", &EatAtTheTable::goingAnimation)
            .Field("eatingAnimation", &EatAtTheTable::eatingAnimation);
    }

    void Setup(RestaurantTable& table);
    float EatingDuration() const;
    RestaurantTable* AssignedTable() const { return assignedTable_.Get(); }

    void Enter() override;
    void Exit() override;
    void OnDestroy() override { FreeTable(); }

    engine::Vector2 eatingRange{4, 6};
    // The resident's own carried plate, shown on the way to the table.
    engine::Ref<engine::GameObject> meal;
    std::string goingAnimation;
    std::string eatingAnimation;

private:
    engine::Routine Eat();
    void ShowCarriedMeal(bool shown) {
        if (auto* m = meal.Get()) m->SetActive(shown);
    }
    // Gives the table back if it still names this resident, plate and all.
    void FreeTable();

    engine::Ref<RestaurantTable> assignedTable_;
    engine::RoutineHandle routine_;
};

// The fish counter's own table state, so that its visit can have settings of its own.
class EatFish : public EatAtTheTable {};

// Restaurant-like counters: after paying, a free table (the first in list order) or the way out.
template <class TPoint, class TEat>
class VisitCounterWithTables : public VisitFoodEstablishmentActivity<TPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        VisitFoodEstablishmentActivity<TPoint>::Reflect(r);
        r.Field("eatAtTheTable", &VisitCounterWithTables::eatAtTheTable);
    }

    engine::Ref<TEat> eatAtTheTable;

protected:
    void AfterTakeFood() override {
        auto* machine = this->stateMachine;
        TPoint* point = this->activity();
        RestaurantTablesAggregator* tables = point ? point->Tables.Get() : nullptr;
        RestaurantTable* table = tables ? tables->FreeTable() : nullptr;
        TEat* eat = eatAtTheTable.Get();
        if (!eat) eat = machine->gameObject().template GetComponentInChildren<TEat>(true);
        auto* links = this->links();
        if (!table || !eat || !links) return machine->template Enter<AfterActivity>();
        eat->Setup(*table);
        // The counter is free for the next resident while this one eats.
        point->RemoveResident(*links);
        this->data()->CurrentActivity.SetItem(nullptr);
        machine->template Enter<TEat>();
    }
};

class VisitRestaurant : public VisitCounterWithTables<RestaurantActivityPoint, EatAtTheTable> {};
class VisitFish : public VisitCounterWithTables<FishActivityPoint, EatFish> {};

// At the grill: the resident opens its input pad and waits, complaining every tickEvery seconds, until a
// sausage is there; it pays, walks to the fire with its stick and sits there for sittingDelay seconds of
// real time, then leaves. It holds the point for the whole visit.
class VisitBarbecue : public ActivityState<BarbecueActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&VisitBarbecue::container_)
            .Field("idleAnimator", &VisitBarbecue::idleAnimator)
            .Field("sittingAnimator", &VisitBarbecue::sittingAnimator)
            .Field("walkAnimator", &VisitBarbecue::walkAnimator)
            .Field("dropType", &VisitBarbecue::dropType)
            .Field("defaultEquipment", &VisitBarbecue::defaultEquipment)
            .Field("upgradeEquipment", &VisitBarbecue::upgradeEquipment)
            .Field("tickEvery", &VisitBarbecue::tickEvery)
            .Field("rotateTowardsActivitySpeed", &VisitBarbecue::rotateTowardsActivitySpeed)
            .Field("showPositiveEmotion", &VisitBarbecue::showPositiveEmotion)
            .Field("sittingDelay", &VisitBarbecue::sittingDelay);
    }

    void Enter() override;
    void Exit() override;

    std::string idleAnimator;
    std::string sittingAnimator;
    std::string walkAnimator;
    EDropSource dropType = EDropSource::BarbecueResident;
    engine::Ref<engine::GameObject> defaultEquipment;
    engine::Ref<engine::GameObject> upgradeEquipment;
    float tickEvery = 0.25f;
    float rotateTowardsActivitySpeed = 14;
    bool showPositiveEmotion = true;
    float sittingDelay = 7;

private:
    engine::Routine Food();
    engine::Routine Impatience();
    void SetController(const std::string& controller);
    void ShowEquipment(bool upgraded, bool shown);

    engine::di::Container* container_ = nullptr;
    engine::RoutineHandle routine_;
    engine::RoutineHandle negativeEmotionRoutine_;
};

// Leaving a counter with its own walk and props.
class LeaveCafe : public LeaveKind<CafeActivityPoint> {};
class LeaveRestaurant : public LeaveKind<RestaurantActivityPoint> {};
class LeaveFishCafe : public LeaveKind<FishActivityPoint> {};

class VisitBarbecueEquipment : public ActivityEquipmentFor<VisitBarbecue> {};

}  // namespace game
