#pragma once

#include "game/economy/pickups/Collectable.h"

#include <functional>

namespace game {

// count plus the booster's share of the spawned value: c x initialValue in single precision, rounded
// half to even, saturated to the 32-bit range.
int32_t BoostedMoneyCount(int32_t count, int32_t initialValue, float coefficient);

// Money. Its count grows with the permanent booster of the source that dropped it, read afresh on
// every read, so a booster bought while the pick-up lies on the ground counts too.
class MoneyCollectable : public Collectable {
public:
    template <class R>
    static void Reflect(R& r) {
        Collectable::Reflect(r);
        r.Field("count", &MoneyCollectable::count).Field("initialValue", &MoneyCollectable::initialValue);
    }

    int32_t Count() const override;
    // The value the boost is taken of moves with it.
    void SetCount(int32_t value) override {
        count = value;
        initialValue = value;
    }

    int32_t count = 1;
    int32_t initialValue = 0;
    // The permanent-booster coefficient for money of a source; none (or no booster) gives no bonus.
    std::function<float(EDropSource)> BoostCoefficient;

protected:
    void OnAwake() override { initialValue = count; }
};

}  // namespace game
