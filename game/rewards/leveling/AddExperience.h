#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"

namespace game {

// A developer's button in a scene: grants experience as if the player had earned it, to reach a
// level-up and its booster choice quickly.
class AddExperience : public engine::Component {
public:
    int value = 500;

    void Add();

    template <class R>
    static void Reflect(R& r) {
        r.Field("value", &AddExperience::value);
        r.Inject(&AddExperience::signalBus_);
        r.Method("Add", &AddExperience::Add);
    }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
