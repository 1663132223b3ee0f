#include "game/economy/shop/Pricing.h"

#include <algorithm>
#include <cmath>

namespace game {

void Pricing::SetCurrentStack(int value) {
    currentStack_ = value;
    CurrentStackChanged.Invoke();
}

void Pricing::SetAvailable(bool value) {
    available_ = value;
    AvailabilityChanged.Invoke();
}

bool Pricing::Initialize(ShopTime now) {
    if (LimitedQuantity && CurrentStack() != MaxStack) return CatchUp(now);
    SetAvailable(true);
    return false;
}

bool Pricing::CatchUp(ShopTime now) {
    if (!LimitedQuantity) return false;
    // Never bought (a first run), or no reload time to wait for: the stack is full.
    if (LastBoughtTime == kNeverSetShopTime || !(MinutesToReload > 0)) {
        SetCurrentStack(std::max(0, MaxStack));
        SetAvailable(true);
        return true;
    }
    // In double and clamped: from a time never set the count of periods is far beyond any integer.
    double periods = DurationToMinutes(now - LastBoughtTime) / MinutesToReload;
    if (!(periods >= 1)) return false;
    double whole = std::floor(periods);
    int refills = static_cast<int>(std::min<double>(whole, std::max(0, MaxStack)));
    long long stack = static_cast<long long>(CurrentStack()) + refills;
    SetCurrentStack(static_cast<int>(std::clamp<long long>(stack, 0, std::max(0, MaxStack))));
    SetAvailable(true);
    if (CurrentStack() < MaxStack) {
        // The part of a period already waited counts towards the next refill.
        LastBoughtTime += MinutesToDuration(refills * static_cast<double>(MinutesToReload));
        NextStackTime = now + MinutesToDuration((1.0 - (periods - whole)) * MinutesToReload);
    }
    return true;
}

bool Pricing::Tick(ShopTime now) {
    if (!LimitedQuantity || CurrentStack() >= MaxStack) return false;
    NextStackAvailableAtTimeSpan = NextStackTime - now;
    NextStackAvailableAt = static_cast<float>(static_cast<double>(NextStackAvailableAtTimeSpan.count()) / 1e6);
    if (NextStackAvailableAt > 0) return false;
    SetAvailable(true);
    SetCurrentStack(CurrentStack() + 1);
    LastBoughtTime = now;
    NextStackTime = now + MinutesToDuration(MinutesToReload);
    return true;
}

void Pricing::OnBought(ShopTime now) {
    if (!LimitedQuantity) return;
    SetCurrentStack(CurrentStack() - 1);
    LastBoughtTime = now;
    NextStackTime = now + MinutesToDuration(MinutesToReload);
    if (CurrentStack() <= 0) SetAvailable(false);
}

}  // namespace game
