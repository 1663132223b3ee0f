/*
 * Keeps display objects in step with a wallet: one component writes the balance into a text, the
 * other shows or hides an object. Both get the wallet by injection, subscribe to BalanceChanged in
 * Start, and refresh once right away because the wallet only reports later writes. Thin subclasses
 * fix the currency, giving each one a concrete class to register.
 */
#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/tools/IntExtensions.h"

namespace game {

// A balance on the heads-up display, in the short number form, kept up to date with the wallet.
template <class T>
class GameCurrencyBalanceView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &GameCurrencyBalanceView::text)
            .Field("amountPrefix", &GameCurrencyBalanceView::amountPrefix)
            .Inject(&GameCurrencyBalanceView::Wallet);
    }

    // The wallet is looked at for subscribing only here, so it has to be injected before Start;
    // one set later would not trigger refreshes.
    void Start() override {
        // An assigned text wins; the search among the children is only a fallback.
        if (!text) text = gameObject().template GetComponentInChildren<engine::Text>(true);
        if (Wallet) changed_ = Wallet->BalanceChanged().Subscribe([this] { Refresh(); });
        Refresh();
    }
    // The handler captures this, so it must be disconnected before the component is gone.
    void OnDestroy() override { changed_.Disconnect(); }

    void Refresh() {
        auto* label = text.Get();
        // Without a label or a wallet the text stays as it was.
        if (!label || !Wallet) return;
        label->SetText((amountPrefix ? "Amount: " : "") + IntExtensions::ToStringPostfix(Wallet->Balance()));
    }

    IInGameCurrencyWallet<T>* Wallet = nullptr;
    engine::Ref<engine::Text> text;
    bool amountPrefix = false;

private:
    engine::Connection changed_;
};

class MoneyCurrencyBalanceView : public GameCurrencyBalanceView<MoneyCurrency> {};
class KeysCurrencyBalanceView : public GameCurrencyBalanceView<KeysCurrency> {};
class GemsBalanceView : public GameCurrencyBalanceView<GemsCurrency> {};

// Shows its balance object only while there is something in the wallet.
template <class T>
class GameCurrencyBalanceViewHider : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("BalanceView", &GameCurrencyBalanceViewHider::BalanceView).Inject(&GameCurrencyBalanceViewHider::Wallet);
    }

    // Refreshing at once matters here too: an empty wallet has to hide the object before any
    // balance change arrives.
    void Start() override {
        if (Wallet) changed_ = Wallet->BalanceChanged().Subscribe([this] { Refresh(); });
        Refresh();
    }
    void OnDestroy() override { changed_.Disconnect(); }
    void Refresh() {
        // Zero and negative balances both hide the object; without a wallet its state is left
        // alone.
        if (auto* view = BalanceView.Get(); view && Wallet) view->SetActive(Wallet->Balance() > 0);
    }

    IInGameCurrencyWallet<T>* Wallet = nullptr;
    engine::Ref<engine::GameObject> BalanceView;

private:
    engine::Connection changed_;
};

class MoneyCurrencyBalanceViewHider : public GameCurrencyBalanceViewHider<MoneyCurrency> {};
class KeysCurrencyBalanceViewHider : public GameCurrencyBalanceViewHider<KeysCurrency> {};
class GemsCurrencyBalanceViewHider : public GameCurrencyBalanceViewHider<GemsCurrency> {};

// Maps a currency to its view class. The general template is only declared, so using a currency
// without a specialization, such as GemsCurrency, does not compile.
template <class T>
struct CurrencyBalanceViewOf;
template <>
struct CurrencyBalanceViewOf<MoneyCurrency> {
    using type = MoneyCurrencyBalanceView;
};
template <>
struct CurrencyBalanceViewOf<KeysCurrency> {
    using type = KeysCurrencyBalanceView;
};

}  // namespace game
