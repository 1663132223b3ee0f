/*
 * Holds the selling side of the food counters, the barbecue's input pad and the search for a free
 * restaurant table.
 */
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"

namespace game {

bool FoodEstablishmentActivityPoint::HaveProducts() const {
    auto* stack = foodStack.Get();
    return stack && stack->HaveProducts();
}

bool FoodEstablishmentActivityPoint::TryTakeProduct() {
    if (!HaveProducts()) return false;
    foodStack->DecreaseProductFromStack();
    return true;
}

// A visit is paid one way only: with dropMoney set the pile is never touched, even without a
// signal bus.
void FoodEstablishmentActivityPoint::PutMoney(int count) {
    if (dropMoney) {
        // The drop table's row prices the visit; the count rolled by the visitor plays no part.
        if (signalBus_) signalBus_->Fire(DropSourceInvoked{this});
        return;
    }
    // PaymentFor cuts off fractions: an upgraded counter with multiplier 1.5 turns 5 into 7.
    if (auto* pile = palette.Get()) pile->TryPutCollectable(PaymentFor(count));
}

void BarbecueActivityPoint::Start() {
    DiactivateStack();
    // Dropping the old subscription first keeps a repeated Start from listening twice.
    moved_.Disconnect();
    if (auto* stack = productStack.Get()) moved_ = stack->OnMoveProduct.Subscribe([this] { DiactivateStack(); });
}

void BarbecueActivityPoint::ActivateStack() {
    if (auto* stack = productStack.Get()) stack->SetActiveStack(true);
}

void BarbecueActivityPoint::DiactivateStack() {
    if (auto* stack = productStack.Get()) stack->SetActiveStack(false);
}

// The table is not reserved; it stays free until AssignResident is called on it.
RestaurantTable* RestaurantTablesAggregator::FreeTable() const {
    for (auto& t : tables) {
        auto* table = t.Get();
        if (table && !table->Occupied() && table->gameObject().activeInHierarchy()) return table;
    }
    return nullptr;
}

void RestaurantTablesAggregator::FindTables() {
    tables.clear();
    for (auto* table : gameObject().GetComponentsInChildren<RestaurantTable>(true)) tables.emplace_back(table);
}

}  // namespace game
