#pragma once

#include "game/foundation/levelstate/LevelSaveable.h"

namespace game {

// A zone's progress as saved: by its own saver, or inside the record of the object that owns it.
struct BuyingZoneState : LevelSaveableState {
    int PriceRemaining = 0;
    float DurationRemaining = 0;
    int TicksCount = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("PriceRemaining", &BuyingZoneState::PriceRemaining)
            .Field("DurationRemaining", &BuyingZoneState::DurationRemaining)
            .Field("TicksCount", &BuyingZoneState::TicksCount);
    }
};

}  // namespace game
