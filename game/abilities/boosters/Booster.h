#pragma once

#include "engine/core/Component.h"
#include "game/abilities/boosters/BoosterType.h"

namespace game {

// A boost a unit can switch on for a while.
class Booster : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("BoosterType", &Booster::BoosterType);
    }

    game::BoosterType BoosterType = game::BoosterType::None;
    bool Active = false;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace game
