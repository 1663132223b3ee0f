/*
 * A pick-up that reports its count exactly as set, with no bonus.
 */
#pragma once

#include "game/economy/pickups/Collectable.h"

namespace game {

class KeyCollectable : public Collectable {
public:
    template <class R>
    static void Reflect(R& r) {
        Collectable::Reflect(r);
        // This field is "Count", capitalised, unlike the "count" of MoneyCollectable.
        r.Field("Count", &KeyCollectable::count_);
    }

    int32_t Count() const override { return count_; }
    void SetCount(int32_t value) override { count_ = value; }

private:
    int32_t count_ = 0;
};

}  // namespace game
