/*
 * Maps a section's runtime class to a row of building rules shared by the builder's components:
 * UnitBuilding reads the waits, UnitBuildingAnimation the animator parameter and
 * ForceBuildingStatsSetter the forced timings. The table is filled on the first lookup and not
 * changed afterwards, so callers may keep the returned pointer while the program runs.
 */
#include "game/abilities/building/SectionKinds.h"

#include "game/construction/furniture/FurnitureSection.h"
#include "game/construction/digging/DestructibleGroundSection.h"
#include "game/construction/sections/ColumnSection.h"
#include "game/construction/sections/FloorSection.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/abilities/building/UnitBuildingAnimation.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace game {

namespace {

const BuildingAnimation kBuildWall{UnitBuildingAnimation::kBuildWall, BuildingAnimationType::Trigger};

}  // namespace

const SectionKind* FindSectionKind(const ISection& section) {
    // One row per kind: waits (cooldown, in motion, delay after the animation), animation, forced
    // timings, facing.
    static const std::unordered_map<std::type_index, SectionKind> kinds{
        {typeid(WallSection), {{true, true, true}, kBuildWall, false, true}},
        {typeid(WindowSection), {{true, true, true}, kBuildWall, true, true}},
        {typeid(ColumnSection), {{true, true, true}, kBuildWall, false, true}},
        {typeid(FurnitureSection), {{true, true, true}, kBuildWall, true, true}},
        {typeid(FloorSection),
         {{false, false, false},
          BuildingAnimation{UnitBuildingAnimation::kBuildFloor, BuildingAnimationType::Boolean},
          false,
          false}},
        {typeid(JumpableFloorSection), {{false, false, true}, std::nullopt, false, false}},
        {typeid(AsphaltSection), {{false, false, true}, std::nullopt, false, false}},
        {typeid(DestructibleGroundSection), {{false, false, true}, std::nullopt, false, false}},
    };
    // typeid on a polymorphic reference gives the object's own class, so a WindowSection passed as
    // an ISection finds the WindowSection row. A new section class needs a row of its own here,
    // even when it derives from a listed one.
    auto it = kinds.find(typeid(section));
    return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace game
