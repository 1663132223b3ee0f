/*
 * Concrete bags for money, keys, boosters and money cases, each bound to one pick-up class. Their
 * targets come from outside: wallets and the signal bus are injected, while the pile is a
 * reflected field. Each target starts out empty and Put checks it first, so a bag that was never
 * wired pays nothing instead of crashing.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/abilities/collecting/Bag.h"

namespace game {

class CollectablesPalette;

// The player picked up a building booster; a money case.
struct BuildingBoosterCollected {};
struct MoneyCaseCollected {};

// Declares both signals above; a new signal fired by a bag belongs here too, or it will not be
// sent.
void DeclareCollectingSignals(engine::di::SignalBus& bus);

// Money into the money wallet.
class MoneyBag : public Bag {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MoneyBag::Wallet);
    }
    std::type_index CollectableType() const override;
    void Put(ICollectable& collectable) override;

    IInGameCurrencyWallet<MoneyCurrency>* Wallet = nullptr;
};

// Keys into the keys wallet. Unlike MoneyBag it does not raise Changed, so a counter listening to
// this bag would stay still.
class KeysBag : public Bag {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&KeysBag::Wallet);
    }
    std::type_index CollectableType() const override;
    void Put(ICollectable& collectable) override;

    IInGameCurrencyWallet<KeysCurrency>* Wallet = nullptr;
};

// Money onto a pile instead of the wallet: a unit that carries money to a business's pile.
class PaletteMoneyBag : public Bag {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Palette", &PaletteMoneyBag::Palette);
    }
    std::type_index CollectableType() const override;
    void Put(ICollectable& collectable) override;

    engine::Ref<CollectablesPalette> Palette;
};

// Announces the booster on the bus and stores nothing itself; the signal is empty, so listeners
// learn that one was taken but not which.
class BuildingBoosterBag : public Bag {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingBoosterBag::signalBus_);
    }
    std::type_index CollectableType() const override;
    void Put(ICollectable& collectable) override;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

class MoneyCaseBag : public Bag {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MoneyCaseBag::signalBus_);
    }
    std::type_index CollectableType() const override;
    void Put(ICollectable& collectable) override;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
