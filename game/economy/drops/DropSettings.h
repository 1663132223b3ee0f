#pragma once

#include "engine/core/Reflection.h"
#include "game/economy/drops/EDropSource.h"
#include "game/economy/drops/IDropSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// An inclusive range of units per pick-up: {"x": 3, "y": 5}.
struct DropCountRange {
    int32_t x = 0;
    int32_t y = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("x", &DropCountRange::x).Field("y", &DropCountRange::y);
    }
};

// One row of the drop table: what a source type drops, how likely, worth how much, in how many pieces.
struct Drop {
    EDropSource Source = EDropSource::Undefined;
    // Percent: 0 never drops, 100 always does.
    int32_t dropChance = 0;
    DropType Type = DropType::Undefined;
    DropCountRange count;
    int32_t objectsCount = 1;

    // A fresh roll on every read.
    int32_t Count() const;
    int32_t ObjectsCount() const { return objectsCount; }
    // Rolls the chance once.
    bool Dropped() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Source", &Drop::Source)
            .Field("dropChance", &Drop::dropChance)
            .Field("Type", &Drop::Type)
            .Field("count", &Drop::count)
            .Field("objectsCount", &Drop::objectsCount);
    }
};

// "Settings/Game/DropSettings": the drop table.
struct DropSettings {
    std::vector<Drop> Drops;
    // Seconds of game time between the pick-ups of one drop.
    float DelayBetweenObjects = 0.1f;

    // The first row for the source type; none when the table has no row for it.
    const Drop* DropFor(EDropSource source) const;
    const Drop* DropFor(const IDropSource& source) const { return DropFor(source.Type()); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Drops", &DropSettings::Drops).Field("DelayBetweenObjects", &DropSettings::DelayBetweenObjects);
    }
};

// a x b, held at the 32-bit limits instead of wrapping.
int32_t SaturatingMultiply(int32_t a, int32_t b);

}  // namespace game
