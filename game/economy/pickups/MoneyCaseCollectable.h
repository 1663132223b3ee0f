#pragma once

#include "game/economy/pickups/Collectable.h"

namespace game {

// A money case: no text, and it only jumps into whoever takes it; its reward is the case window's.
class MoneyCaseCollectable : public Collectable {
public:
    template <class R>
    static void Reflect(R& r) {
        Collectable::Reflect(r);
        r.Field("count", &MoneyCaseCollectable::count);
    }

    int32_t Count() const override { return count; }
    void SetCount(int32_t value) override { count = value; }
    void Collect(ICollector& collector, std::function<void()> onComplete) override;
    using Collectable::Collect;

    int32_t count = 1;
};

}  // namespace game
