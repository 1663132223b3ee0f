/*
 * Runs what residents do around food: VisitDropCount rolls the payment, while eating at a table
 * and the barbecue visit are coroutines started in Enter and stopped in Exit. The main coroutine
 * of each walks, waits and switches animations, then moves the state machine on as its last step.
 * Tables and points can disappear during a wait, so they are read again afterwards. Exit also
 * hides props that an interrupted visit left showing.
 */
#include "game/residents/resident/FoodVisits.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/economy/drops/IDropSystem.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<VisitCafe> STOREYLINE_UNIQUE_NAME(visitCafeRegistration)("VisitCafe");
static const engine::ComponentRegistration<VisitRestaurant> STOREYLINE_UNIQUE_NAME(visitRestaurantRegistration)("VisitRestaurant");
static const engine::ComponentRegistration<VisitFish> STOREYLINE_UNIQUE_NAME(visitFishRegistration)("VisitFish");
static const engine::ComponentRegistration<EatAtTheTable> STOREYLINE_UNIQUE_NAME(eatRegistration)("EatAtTheTable");
static const engine::ComponentRegistration<EatFish> STOREYLINE_UNIQUE_NAME(eatFishRegistration)("EatFish");
static const engine::ComponentRegistration<VisitBarbecue> STOREYLINE_UNIQUE_NAME(visitBarbecueRegistration)("VisitBarbecue");
static const engine::ComponentRegistration<LeaveCafe> STOREYLINE_UNIQUE_NAME(leaveCafeRegistration)("LeaveCafe");
static const engine::ComponentRegistration<LeaveRestaurant> STOREYLINE_UNIQUE_NAME(leaveRestaurantRegistration)("LeaveRestaurant");
static const engine::ComponentRegistration<LeaveFishCafe> STOREYLINE_UNIQUE_NAME(leaveFishRegistration)("LeaveFishCafe");
static const engine::ComponentRegistration<VisitBarbecueEquipment> STOREYLINE_UNIQUE_NAME(barbecueEquipmentRegistration)(
    "VisitBarbecueEquipment");

static const ResidentPointKindRegistration<CafeActivityPoint> STOREYLINE_UNIQUE_NAME(cafeKind);
static const ResidentPointKindRegistration<RestaurantActivityPoint> STOREYLINE_UNIQUE_NAME(restaurantKind);
static const ResidentPointKindRegistration<FishActivityPoint> STOREYLINE_UNIQUE_NAME(fishKind);
static const ResidentPointKindRegistration<BarbecueActivityPoint> STOREYLINE_UNIQUE_NAME(barbecueKind);

int VisitDropCount(engine::di::Container* container, EDropSource dropType) {
    auto* drops = container ? container->TryResolve<IDropSystem>() : nullptr;
    return drops ? drops->DropFor(dropType).second : 0;
}

// --- eating at a table

void EatAtTheTable::Setup(RestaurantTable& table) {
    // Has to happen before the state is entered, since Eat looks for the table first and goes
    // straight to Leave when none is set.
    assignedTable_ = &table;
    if (auto* l = links()) table.AssignResident(*l);
}

// With the default range a meal takes somewhere between 4 and 6 seconds, drawn anew at each call.
float EatAtTheTable::EatingDuration() const { return engine::Random::Range(eatingRange.x, eatingRange.y); }

void EatAtTheTable::Enter() { routine_ = StartCoroutine(Eat()); }

void EatAtTheTable::Exit() {
    routine_.Stop();
    ShowCarriedMeal(false);
    FreeTable();
}

void EatAtTheTable::FreeTable() {
    auto* table = assignedTable_.Get();
    // Cleared before the checks below, which makes a second call do nothing: after a finished meal
    // Eat has already freed the table, and the calls from Exit and OnDestroy then stop at the null
    // check.
    assignedTable_.Reset();
    if (!table) return;
    auto* l = stateMachine ? stateMachine->links.Get() : nullptr;
    // A table that meanwhile names someone else is left alone, meal included; one that names
    // nobody is still tidied up.
    if (table->AssignedResident() && table->AssignedResident() != l) return;
    table->HideMeal();
    table->RemoveResident();
}

engine::Routine EatAtTheTable::Eat() {
    auto setController = [this](const std::string& c) {
        if (auto* a = animator()) a->SetAnimatorController(c);
    };
    RestaurantTable* table = assignedTable_.Get();
    auto* a = agent();
    if (!table) {
        stateMachine->Enter<Leave>();
        co_return;
    }
    setController(goingAnimation);
    ShowCarriedMeal(true);
    if (a) a->SetDestination(table->SittingPlace().position());
    // Named waits: g++ 12 destroys a capturing temporary of a co_await twice.
    engine::WaitUntil atTheTable{[this] { return !assignedTable_ || AgentArrived(); }};
    co_await atTheTable;
    // The wait ends on arrival or when the table is gone, so the pointer taken before it can't be
    // relied on.
    table = assignedTable_.Get();
    if (!table) {
        stateMachine->Enter<Leave>();
        co_return;
    }
    engine::Transform& body = stateMachine->transform();
    body.SetRotation(table->SittingPlace().rotation());
    // The agent goes off before the body is placed by hand. The offset is added to where the body
    // stopped, not to the seat: from (2, 0, 3) an offset of (0, 0.5, 0) puts it at (2, 0.5, 3).
    if (a) a->SetEnabled(false);
    body.SetPosition(body.position() + table->SittingOffset());

    ShowCarriedMeal(false);
    table->ShowMeal();
    setController(eatingAnimation);
    co_await engine::WaitForSeconds{EatingDuration()};
    setController("");
    table = assignedTable_.Get();
    if (table) {
        table->HideMeal();
        body.SetPosition(table->SittingPlace().position());
    }
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    if (a) a->SetEnabled(true);
    FreeTable();
    stateMachine->Enter<Leave>();
}

// --- the barbecue

void VisitBarbecue::SetController(const std::string& controller) {
    if (auto* a = animator()) a->SetAnimatorController(controller);
}

// At most one of the two props is switched on: (true, true) shows the upgraded one, (false, true)
// the default one, and a false shown hides both whatever upgraded says.
void VisitBarbecue::ShowEquipment(bool upgraded, bool shown) {
    if (auto* d = defaultEquipment.Get()) d->SetActive(shown && !upgraded);
    if (auto* u = upgradeEquipment.Get()) u->SetActive(shown && upgraded);
}

void VisitBarbecue::Enter() {
    if (auto* point = activity()) {
        stateMachine->transform().SetRotation(point->transform().rotation());
        point->ActivateStack();
    }
    SetController(idleAnimator);
    routine_ = StartCoroutine(Food());
    negativeEmotionRoutine_ = StartCoroutine(Impatience());
}

void VisitBarbecue::Exit() {
    routine_.Stop();
    negativeEmotionRoutine_.Stop();
    ShowEquipment(false, false);
    SetController("");
    // Food turns the agent off while the resident sits, so a visit cut short there would otherwise
    // leave it off.
    if (auto* a = agent(); a && !a->enabled()) a->SetEnabled(true);
}

// Has no end of its own: Food stops it once the product is taken, and Exit stops it otherwise. The
// wait comes first, so with the default tickEvery a resident served within 0.25 seconds doesn't
// complain.
engine::Routine VisitBarbecue::Impatience() {
    for (;;) {
        co_await engine::WaitForSeconds{tickEvery};
        auto* point = activity();
        if (auto* e = emotions(); e && point) e->CreateEmotion(point->NegativeEmotionType);
    }
}

engine::Routine VisitBarbecue::Food() {
    // Named waits: g++ 12 destroys a capturing temporary of a co_await twice.
    engine::WaitUntil served{[this] {
        // Checking and taking are one step: the check that succeeds has already taken the product,
        // so nothing below may take it again.
        auto* point = activity();
        return !point || point->TryTakeProduct();
    }};
    co_await served;
    BarbecueActivityPoint* point = activity();
    // The wait also ends when the point is gone; that resident moves on without paying.
    if (!point) {
        stateMachine->Enter<AfterActivity>();
        co_return;
    }
    point->PutMoney(VisitDropCount(container_, dropType));

    // After the food: to the fire with a stick, sit there a while, then on the way out.
    ShowEquipment(point->IsUpgrade, true);
    auto* a = agent();
    engine::Transform& fire = point->FirePoint();
    if (a) a->SetDestination(fire.position());
    SetController(walkAnimator);
    negativeEmotionRoutine_.Stop();
    if (auto* e = emotions(); e && showPositiveEmotion) e->CreateEmotion(EmotionType::Positive);
    engine::WaitUntil byTheFire{[this] { return AgentArrived(kNearEnough); }};
    co_await byTheFire;
    // The point may have gone during the walk; the resident then sits down where it stands.
    point = activity();
    if (a) a->SetEnabled(false);
    SetController(sittingAnimator);
    if (point) {
        engine::Transform& seat = point->FirePoint();
        stateMachine->transform().SetRotation(seat.rotation());
        stateMachine->transform().SetPosition(seat.position());
    }
    // A wait of the state itself rather than a free delayed call: it ends with the resident.
    co_await engine::WaitForSecondsRealtime{sittingDelay};
    SetEquipmentActive(false);
    if (a) a->SetEnabled(true);
    ShowEquipment(false, false);
    SetController(walkAnimator);
    stateMachine->Enter<AfterActivity>();
}

}  // namespace game
