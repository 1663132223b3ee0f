#pragma once

#include "engine/core/Event.h"
#include "game/economy/wallets/Currencies.h"
#include "game/foundation/values/StoredValue.h"

#include <climits>
#include <string>

namespace engine::di {
class Container;
}

namespace game {

template <class T>
class IInGameCurrencyWallet {
public:
    virtual ~IInGameCurrencyWallet() = default;
    virtual const T* Currency() const = 0;
    virtual int Balance() const = 0;
    // Adds a positive amount; anything else is ignored.
    virtual void Put(int amount) = 0;
    // Removes a positive amount the balance covers; anything else is ignored.
    virtual void Take(int amount) = 0;
    virtual engine::Event<>& BalanceChanged() = 0;
    // Overwrites the balance, a negative one included.
    virtual void Set(int value) = 0;
};

// One persistent balance under "local:<name>". Every write persists at once and then tells listeners,
// even when the value did not change; ignored calls tell nobody.
template <class T>
class InGameCurrencyWallet : public IInGameCurrencyWallet<T> {
public:
    InGameCurrencyWallet(std::string name, int defaultBalance) : balance(std::move(name), defaultBalance) {}

    const T* Currency() const override { return currency_; }
    void SetCurrency(const T* currency) { currency_ = currency; }
    int Balance() const override { return balance.Value(); }

    void Put(int amount) override {
        if (amount <= 0) return;
        // Balances stay 32-bit: a sum past the top clamps instead of wrapping negative.
        long long sum = static_cast<long long>(Balance()) + amount;
        Write(sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
    }
    void Take(int amount) override {
        if (amount <= 0 || Balance() < amount) return;
        Write(Balance() - amount);
    }
    engine::Event<>& BalanceChanged() override { return balanceChanged_; }
    void Set(int value) override { Write(value); }

private:
    void Write(int value) {
        balance.SetValue(value);
        balanceChanged_.Invoke();
    }

    const T* currency_ = nullptr;
    engine::Event<> balanceChanged_;
    StoredValue<int> balance;
};

class MoneyWallet : public InGameCurrencyWallet<MoneyCurrency> {
public:
    static constexpr int DefaultBalance = 500;
    MoneyWallet() : InGameCurrencyWallet("MoneyWallet", DefaultBalance) {}
    // With the currency asset the container holds, if any.
    explicit MoneyWallet(engine::di::Container& container);
};

class KeysWallet : public InGameCurrencyWallet<KeysCurrency> {
public:
    static constexpr int DefaultBalance = 0;
    KeysWallet() : InGameCurrencyWallet("KeysWallet", DefaultBalance) {}
    // With the currency asset the container holds, if any.
    explicit KeysWallet(engine::di::Container& container);
};

class GemsWallet : public InGameCurrencyWallet<GemsCurrency> {
public:
    static constexpr int DefaultBalance = 0;
    GemsWallet() : InGameCurrencyWallet("GemsWallet", DefaultBalance) {}
    // With the currency asset the container holds, if any.
    explicit GemsWallet(engine::di::Container& container);
};

}  // namespace game
