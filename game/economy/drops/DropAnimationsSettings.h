/*
 * Holds the tunable numbers of the drop throws, which DropAnimations reads each time it starts a
 * jump. The initialisers give the starting values, and Reflect ties each field to a name, so a new
 * field has to be both declared and registered there. Rows are not uniform: only some have a
 * rotation or a Y offset, and where SimpleDropJump needs one that a row lacks, the throw passes 0.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"

#include <cstdint>

namespace game {

// "Settings/Game/DropAnimationsSettings": the throw of dropped pick-ups, one row of values per kind of
// source. Offsets are how far ahead of the source a pick-up lands; Y rotations turn that direction.
struct DropAnimationsSettings {
    // Power, count and duration go to the jump tween unchanged, in this row and the others.
    float DefaultJumpPower = 1;
    int32_t DefaultJumpCount = 1;
    float DefaultJumpDuration = 0.68f;
    // Runs along the item's own forward, as this throw has no rotation: 2 lands it two units
    // ahead.
    float DefaultJumpOffset = 2;
    // InOutSine starts and ends slowly, while Linear keeps an even pace. By default the rows
    // lasting 0.68 use the first and those lasting 0.5 the second.
    engine::Ease DefaultJumpEase = engine::Ease::InOutSine;

    float FloorJumpPower = 2;
    int32_t FloorJumpCount = 1;
    float FloorJumpDuration = 0.5f;
    // Added to the item's starting height, not to the floor's: an item that starts at height 2
    // lands at 3.
    float FloorJumpYOffset = 1;
    float FloorJumpOffset = 5;
    engine::Ease FloorJumpEase = engine::Ease::Linear;

    // This row has no offsets, because the landing point comes from the bounds and not from where
    // the item faces.
    float WallJumpPower = 2;
    int32_t WallJumpCount = 1;
    float WallJumpDuration = 0.5f;
    engine::Ease WallJumpEase = engine::Ease::Linear;

    float ParkingSpaceJumpPower = 1;
    int32_t ParkingSpaceJumpCount = 1;
    float ParkingSpaceJumpDuration = 0.68f;
    // Degrees about the vertical axis, added to the source's yaw: a source at 45 makes 135 with
    // this default.
    float ParkingSpaceJumpYRotation = 90;
    // Measured from the item's position when the jump starts; the source contributes only its yaw.
    float ParkingSpaceJumpOffset = 2;
    engine::Ease ParkingSpaceJumpEase = engine::Ease::InOutSine;

    float GarbageBagJumpPower = 1;
    int32_t GarbageBagJumpCount = 1;
    float GarbageBagJumpDuration = 0.68f;
    // Unlike the parking row, no source yaw is added, so 90 throws the item sideways to its own
    // facing.
    float GarbageBagJumpYRotation = 90;
    float GarbageBagJumpOffset = 2;
    engine::Ease GarbageBagJumpEase = engine::Ease::InOutSine;

    float KeyJumpPower = 1;
    int32_t KeyJumpCount = 1;
    float KeyJumpDuration = 0.68f;
    // Min and max.
    engine::Vector2 KeySideJumpOffset{0, 0};
    // Drawn anew for each key. Forward limits of 1 and 3 with side limits of -1 and 1 land a key 1
    // to 3 ahead and at most 1 to either side; with the zero defaults it comes down where it
    // started.
    engine::Vector2 KeyForwardJumpOffset{0, 0};
    engine::Ease KeyJumpEase = engine::Ease::InOutSine;

    float PostJumpPower = 2;
    int32_t PostJumpCount = 1;
    float PostJumpDuration = 0.5f;
    // At 0 the source's yaw alone turns the throw.
    float PostJumpYRotation = 0;
    // Negative, so the item lands lower than it started: from height 1.5 it comes down at 0.5.
    float PostJumpYOffset = -1;
    float PostJumpOffset = 5;
    engine::Ease PostJumpEase = engine::Ease::Linear;

    float GardenBushJumpPower = 2;
    int32_t GardenBushJumpCount = 1;
    float GardenBushJumpDuration = 0.5f;
    // The sum with the source's yaw is not wrapped: a source at 300 gives 390, which is the same
    // turn as 30. By default this rotation is all that sets the row apart from the post row.
    float GardenBushJumpYRotation = 90;
    float GardenBushJumpYOffset = -1;
    float GardenBushJumpOffset = 5;
    engine::Ease GardenBushJumpEase = engine::Ease::Linear;

    float ResidentJumpPower = 1;
    int32_t ResidentJumpCount = 1;
    float ResidentJumpDuration = 0.68f;
    float ResidentJumpYRotation = 0;
    float ResidentJumpOffset = 2;
    engine::Ease ResidentJumpEase = engine::Ease::InOutSine;
    // At 0 the item lands level with its start. The default, garbage bag and parking throws have
    // no such field and pass a fixed 0.
    float ResidentJumpYOffset = 0;

    template <class R>
    static void Reflect(R& r) {
        using S = DropAnimationsSettings;
        // The strings are the names that settings data is matched by, so changing one cuts it off
        // from data already written, while a member can be renamed as long as its string stays.
        r.Field("DefaultJumpPower", &S::DefaultJumpPower)
            .Field("DefaultJumpCount", &S::DefaultJumpCount)
            .Field("DefaultJumpDuration", &S::DefaultJumpDuration)
            .Field("DefaultJumpOffset", &S::DefaultJumpOffset)
            .Field("DefaultJumpEase", &S::DefaultJumpEase)
            .Field("FloorJumpPower", &S::FloorJumpPower)
            .Field("FloorJumpCount", &S::FloorJumpCount)
            .Field("FloorJumpDuration", &S::FloorJumpDuration)
            .Field("FloorJumpYOffset", &S::FloorJumpYOffset)
            .Field("FloorJumpOffset", &S::FloorJumpOffset)
            .Field("FloorJumpEase", &S::FloorJumpEase)
            .Field("WallJumpPower", &S::WallJumpPower)
            .Field("WallJumpCount", &S::WallJumpCount)
            .Field("WallJumpDuration", &S::WallJumpDuration)
            .Field("WallJumpEase", &S::WallJumpEase)
            .Field("ParkingSpaceJumpPower", &S::ParkingSpaceJumpPower)
            .Field("ParkingSpaceJumpCount", &S::ParkingSpaceJumpCount)
            .Field("ParkingSpaceJumpDuration", &S::ParkingSpaceJumpDuration)
            .Field("ParkingSpaceJumpYRotation", &S::ParkingSpaceJumpYRotation)
            .Field("ParkingSpaceJumpOffset", &S::ParkingSpaceJumpOffset)
            .Field("ParkingSpaceJumpEase", &S::ParkingSpaceJumpEase)
            .Field("GarbageBagJumpPower", &S::GarbageBagJumpPower)
            .Field("GarbageBagJumpCount", &S::GarbageBagJumpCount)
            .Field("GarbageBagJumpDuration", &S::GarbageBagJumpDuration)
            .Field("GarbageBagJumpYRotation", &S::GarbageBagJumpYRotation)
            .Field("GarbageBagJumpOffset", &S::GarbageBagJumpOffset)
            .Field("GarbageBagJumpEase", &S::GarbageBagJumpEase)
            .Field("KeyJumpPower", &S::KeyJumpPower)
            .Field("KeyJumpCount", &S::KeyJumpCount)
            .Field("KeyJumpDuration", &S::KeyJumpDuration)
            .Field("KeySideJumpOffset", &S::KeySideJumpOffset)
            .Field("KeyForwardJumpOffset", &S::KeyForwardJumpOffset)
            .Field("KeyJumpEase", &S::KeyJumpEase)
            .Field("PostJumpPower", &S::PostJumpPower)
            .Field("PostJumpCount", &S::PostJumpCount)
            .Field("PostJumpDuration", &S::PostJumpDuration)
            .Field("PostJumpYRotation", &S::PostJumpYRotation)
            .Field("PostJumpYOffset", &S::PostJumpYOffset)
            .Field("PostJumpOffset", &S::PostJumpOffset)
            .Field("PostJumpEase", &S::PostJumpEase)
            .Field("GardenBushJumpPower", &S::GardenBushJumpPower)
            .Field("GardenBushJumpCount", &S::GardenBushJumpCount)
            .Field("GardenBushJumpDuration", &S::GardenBushJumpDuration)
            .Field("GardenBushJumpYRotation", &S::GardenBushJumpYRotation)
            .Field("GardenBushJumpYOffset", &S::GardenBushJumpYOffset)
            .Field("GardenBushJumpOffset", &S::GardenBushJumpOffset)
            .Field("GardenBushJumpEase", &S::GardenBushJumpEase)
            .Field("ResidentJumpPower", &S::ResidentJumpPower)
            .Field("ResidentJumpCount", &S::ResidentJumpCount)
            .Field("ResidentJumpDuration", &S::ResidentJumpDuration)
            .Field("ResidentJumpYRotation", &S::ResidentJumpYRotation)
            .Field("ResidentJumpOffset", &S::ResidentJumpOffset)
            .Field("ResidentJumpEase", &S::ResidentJumpEase)
            .Field("ResidentJumpYOffset", &S::ResidentJumpYOffset);
    }
};

}  // namespace game
