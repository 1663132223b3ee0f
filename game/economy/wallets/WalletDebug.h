#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/values/StoredValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The amount a developer puts into or takes from a wallet, typed into a field and kept under
// "DebugCurrency" followed by the currency's class name.
class WalletDebugBase : public engine::Component {
public:
    // A whole number, or nothing for any other text (which keeps the previous amount).
    static std::optional<int> ParseAmount(std::string_view text);

    void OnDestroy() override { connections_.Clear(); }
    void EndEdit(const std::string& text);
    int Amount() const { return amount_ ? amount_->Value() : 0; }

    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Button> plusButton;
    engine::Ref<engine::Button> minusButton;

protected:
    void StartWith(const std::string& currencyName);
    virtual void Put(int amount) = 0;
    virtual void Take(int amount) = 0;

private:
    void Show();
    std::unique_ptr<StoredValue<int>> amount_;
    engine::Connections connections_;
};

template <class T>
class WalletDebug : public WalletDebugBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("field", &WalletDebug::field)
            .Field("plusButton", &WalletDebug::plusButton)
            .Field("minusButton", &WalletDebug::minusButton);
        r.Inject(&WalletDebug::Wallet);
    }

    IInGameCurrencyWallet<T>* Wallet = nullptr;

protected:
    void Put(int amount) override {
        if (Wallet) Wallet->Put(amount);
    }
    void Take(int amount) override {
        if (Wallet) Wallet->Take(amount);
    }
};

class MoneyDebug : public WalletDebug<MoneyCurrency> {
public:
    void Start() override { StartWith("MoneyCurrency"); }
};
class KeysDebug : public WalletDebug<KeysCurrency> {
public:
    void Start() override { StartWith("KeysCurrency"); }
};
class GemsDebug : public WalletDebug<GemsCurrency> {
public:
    void Start() override { StartWith("GemsCurrency"); }
};

// A button's fixed gift: Add puts Value into the wallet (wired to a button in content).
template <class T>
class AddCurrencyDebug : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Value", &AddCurrencyDebug::Value).Method("Add", &AddCurrencyDebug::Add);
        r.Inject(&AddCurrencyDebug::Wallet);
    }
    void Add() {
        if (Wallet) Wallet->Put(Value);
    }
    IInGameCurrencyWallet<T>* Wallet = nullptr;
    int Value = 1;
};

class AddMoney : public AddCurrencyDebug<MoneyCurrency> {
public:
    AddMoney() { Value = 500; }
};
class AddKey : public AddCurrencyDebug<KeysCurrency> {};
class AddGems : public AddCurrencyDebug<GemsCurrency> {};

}  // namespace game
