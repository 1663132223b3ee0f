#pragma once

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"
#include "game/economy/shop/IBuyer.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopSignals.h"

namespace game {

// A buyer for the currency asset of type T. The asset comes from the container; without one (content
// that lacks it) the buyer accepts nothing.
template <class T>
class Buyer : public IBuyer {
public:
    explicit Buyer(engine::di::Container& container)
        : signalBus(container.Resolve<engine::di::SignalBus>()), currency(container.TryResolve<T>()) {
        if (!currency)
            engine::Log::Error("{}: no {} asset under \"Shop/Currencies\"; it buys nothing",
                               engine::di::TypeName<Buyer>(), engine::di::TypeName<T>());
    }

    bool AcceptCurrency(const Currency* other) const override { return currency && other == currency; }

    virtual void OnItemBoughtSucceeded(ShopItem& item) {
        item.OnItemBoughtSucceeded();
        signalBus.Fire(game::ItemBoughtSucceeded{&item});
    }
    virtual void OnItemBoughtFailed(ShopItem& item) {
        item.OnItemBoughtFailed();
        signalBus.Fire(game::ItemBoughtFailed{&item});
    }

protected:
    engine::di::SignalBus& signalBus;
    T* currency;
};

}  // namespace game
