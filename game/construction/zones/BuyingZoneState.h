#pragma once

#include "game/foundation/levelstate/LevelSaveable.h"

namespace game {

// How far a zone's purchase has come: what is left to pay, the time left to take it in, and what was paid.
struct BuyZoneData {
    int PriceRemaining = 0;
    float DurationRemaining = 0;
    int TicksCount = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("PriceRemaining", &BuyZoneData::PriceRemaining)
            .Field("DurationRemaining", &BuyZoneData::DurationRemaining)
            .Field("TicksCount", &BuyZoneData::TicksCount);
    }
};

// A zone's progress as saved: by its own saver, or inside the record of the object that owns it.
struct BuyingZoneState : LevelSaveableState, BuyZoneData {
    template <class R>
    static void Reflect(R& r) {
        BuyZoneData::Reflect(r);
    }
};

}  // namespace game
