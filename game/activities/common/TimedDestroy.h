#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

// Removes its object a set time after it appears: one-off effects (smoke, confetti) made by the sites.
class TimedDestroy : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("lifetime", &TimedDestroy::lifetime);
    }
    void Update() override;
    float lifetime = 2;

private:
    float age_ = 0;
};

}  // namespace game
