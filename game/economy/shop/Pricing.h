#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/economy/shop/ShopClock.h"

#include <string>

namespace game {

class Currency;

// One way to pay for an item, optionally with a stack of purchases that refills one per
// MinutesToReload minutes of real time. Operations take the time so the clock stays the caller's.
class Pricing {
public:
    const game::Currency* Currency = nullptr;
    std::string CurrencyPath;  // the asset's reference to its currency
    float Price = 0;
    bool LimitedQuantity = false;
    engine::Event<> CurrentStackChanged;
    int MaxStack = 0;
    float MinutesToReload = 0;
    float NextStackAvailableAt = 0;  // seconds until the next refill, for display
    ShopDuration NextStackAvailableAtTimeSpan{};
    engine::Event<> AvailabilityChanged;
    ShopTime LastBoughtTime = kNeverSetShopTime;
    ShopTime NextStackTime = kNeverSetShopTime;

    int CurrentStack() const { return currentStack_; }
    void SetCurrentStack(int value);
    bool Available() const { return available_; }
    void SetAvailable(bool value);

    // Start of the run: a limited stack that is not full catches up on the refills earned meanwhile.
    // True when the stack or times changed.
    bool Initialize(ShopTime now);
    // Refills earned since the last purchase; true when anything changed.
    bool CatchUp(ShopTime now);
    // One refill when its time has come; true when it refilled.
    bool Tick(ShopTime now);
    // A purchase with this pricing: one less in the stack, and the reload clock restarts.
    void OnBought(ShopTime now);

    template <class R>
    static void Reflect(R& r) {
        r.Field("Currency", &Pricing::CurrencyPath);
        r.Field("Price", &Pricing::Price);
        r.Field("LimitedQuantity", &Pricing::LimitedQuantity);
        r.Field("MaxStack", &Pricing::MaxStack);
        r.Field("MinutesToReload", &Pricing::MinutesToReload);
    }

private:
    int currentStack_ = 0;
    bool available_ = true;
};

}  // namespace game
