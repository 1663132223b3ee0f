/*
 * Pays a collected pick-up out to a wallet, a pile or a signal, depending on the bag.
 * UnitCollecting compares CollectableType with the pick-up's exact class to choose a bag, then
 * calls Put when the flight has ended. MoneyBag and PaletteMoneyBag both name MoneyCollectable, so
 * on a unit that holds both, the order of its list decides who is paid.
 */
#include "game/abilities/collecting/Bags.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/economy/pickups/BuildingBoosterCollectable.h"
#include "game/economy/pickups/KeyCollectable.h"
#include "game/economy/pickups/MoneyCaseCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/economy/piles/CollectablesPalette.h"

namespace game {

static const engine::ComponentRegistration<MoneyBag> STOREYLINE_UNIQUE_NAME(moneyBag)("MoneyBag");
static const engine::ComponentRegistration<KeysBag> STOREYLINE_UNIQUE_NAME(keysBag)("KeysBag");
static const engine::ComponentRegistration<PaletteMoneyBag> STOREYLINE_UNIQUE_NAME(paletteMoneyBag)("PaletteMoneyBag");
static const engine::ComponentRegistration<BuildingBoosterBag> STOREYLINE_UNIQUE_NAME(buildingBoosterBag)("BuildingBoosterBag");
static const engine::ComponentRegistration<MoneyCaseBag> STOREYLINE_UNIQUE_NAME(moneyCaseBag)("MoneyCaseBag");

// Has to run on the bus before a booster or a money case is collected, because the bags drop a
// signal that was not declared.
void DeclareCollectingSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<BuildingBoosterCollected>();
    bus.DeclareSignal<MoneyCaseCollected>();
}

namespace {
// With no bus, or a bus that does not know the signal, nothing is fired and the pick-up is used up
// quietly.
template <class S>
void FireIfDeclared(engine::di::SignalBus* bus) {
    if (bus && bus->IsDeclared<S>()) bus->Fire<S>();
}
}  // namespace

std::type_index MoneyBag::CollectableType() const { return typeid(MoneyCollectable); }
void MoneyBag::Put(ICollectable& collectable) {
    // Wallet and listeners get the same number: a pick-up counting 5 puts 5 and raises Changed(5).
    // Changed is raised even when there is no wallet.
    const int count = collectable.Count();
    if (Wallet) Wallet->Put(count);
    Changed.Invoke(count);
}

std::type_index KeysBag::CollectableType() const { return typeid(KeyCollectable); }
void KeysBag::Put(ICollectable& collectable) {
    if (Wallet) Wallet->Put(collectable.Count());
}

std::type_index PaletteMoneyBag::CollectableType() const { return typeid(MoneyCollectable); }
void PaletteMoneyBag::Put(ICollectable& collectable) {
    if (auto* palette = Palette.Get())
        palette->TryPutCollectable(collectable.Count());
    else
        engine::Log::Warning("PaletteMoneyBag on \"{}\" has no pile; the money is lost", gameObject().name());
}

std::type_index BuildingBoosterBag::CollectableType() const { return typeid(BuildingBoosterCollectable); }
// The count is not read, so each pick-up gives one signal whatever it holds.
void BuildingBoosterBag::Put(ICollectable&) { FireIfDeclared<BuildingBoosterCollected>(signalBus_); }

std::type_index MoneyCaseBag::CollectableType() const { return typeid(MoneyCaseCollectable); }
void MoneyCaseBag::Put(ICollectable&) { FireIfDeclared<MoneyCaseCollected>(signalBus_); }

}  // namespace game
