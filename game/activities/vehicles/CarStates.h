#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/vehicles/CarRequester.h"

#include <algorithm>
#include <functional>

namespace game {

// The states every visiting car's machine has, whatever the machine: Base is the machine's state family
// (with a protected Switch<T>), Next the state that follows.

// Calls the car of the requester among its parents in (or sends it out), and enters Next once it has
// arrived (or is gone).
template <class Base, class Next, bool In>
class CarTravel : public Base {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("cars", &CarTravel::cars);
    }
    engine::Ref<CarRequester> cars;

    void FindReferences() override {
        Base::FindReferences();
        if (!cars) cars = this->gameObject().template GetComponentInParent<CarRequester>(true);
    }
    void Enter() override {
        auto* requester = cars.Get();
        if (!requester) return;
        engine::Ref<CarTravel> self(this);
        auto done = [self] {
            if (auto* s = self.Get()) s->template Switch<Next>();
        };
        if constexpr (In)
            requester->RequestCarIn(done);
        else
            requester->RequestCarOut(done);
    }
};

// Waits a uniformly random time between the two values, then enters Next.
template <class Base, class Next>
class WaitForCarState : public Base {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("waitTimeRange", &WaitForCarState::waitTimeRange);
    }
    engine::Vector2 waitTimeRange{3, 6};

    void Enter() override { this->StartCoroutine(WaitAndSwitch()); }

private:
    engine::Routine WaitAndSwitch() {
        const float low = std::min(waitTimeRange.x, waitTimeRange.y);
        const float high = std::max(waitTimeRange.x, waitTimeRange.y);
        co_await engine::WaitForSeconds{engine::Random::Range(low, high)};
        this->template Switch<Next>();
    }
};

}  // namespace game
