/*
 * Defines the two keys of the drop economy, what pays and what is paid out, each with a table that
 * pairs its values with their names. The EnumEntries overloads expose these tables by enum type,
 * so generic code can go between names and values without knowing the enum. A new value needs both
 * an enumerator and a table row.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// The key of the drop table. The numbers are stored in content and in the drop table, so they never move.
enum class EDropSource : int32_t {
    // Also the default Source of a Drop, so a row that never gets a source stays under this key.
    Undefined = 0,
    Wall = 1,
    Window = 2,
    Floor = 3,
    Ground = 4,
    Asphalt = 5,
    Column = 6,
    Furniture = 7,
    BuildingBooster = 8,
    GolfBall = 9,
    ParkingSpace = 10,
    GarbageBag = 11,
    KeysDropper = 12,
    Rent = 13,
    CollectableDropper = 14,
    DiggingGround = 15,
    SwimmingCirce = 16,
    Post = 17,
    GardenBush = 18,
    CafeResident = 19,
    RestaurantResident = 20,
    BarbecueResident = 21,
    FishResident = 22,
    Trash = 23,
};

// The size is written out by hand and must grow with the enum. With too small a size the extra row
// does not compile; with too large a one the tail fills with empty names mapped to Undefined.
inline constexpr std::array<std::pair<std::string_view, EDropSource>, 24> kDropSourceNames{{
    {"Undefined", EDropSource::Undefined},
    {"Wall", EDropSource::Wall},
    {"Window", EDropSource::Window},
    {"Floor", EDropSource::Floor},
    {"Ground", EDropSource::Ground},
    {"Asphalt", EDropSource::Asphalt},
    {"Column", EDropSource::Column},
    {"Furniture", EDropSource::Furniture},
    {"BuildingBooster", EDropSource::BuildingBooster},
    {"GolfBall", EDropSource::GolfBall},
    {"ParkingSpace", EDropSource::ParkingSpace},
    {"GarbageBag", EDropSource::GarbageBag},
    {"KeysDropper", EDropSource::KeysDropper},
    {"Rent", EDropSource::Rent},
    {"CollectableDropper", EDropSource::CollectableDropper},
    {"DiggingGround", EDropSource::DiggingGround},
    {"SwimmingCirce", EDropSource::SwimmingCirce},
    {"Post", EDropSource::Post},
    {"GardenBush", EDropSource::GardenBush},
    {"CafeResident", EDropSource::CafeResident},
    {"RestaurantResident", EDropSource::RestaurantResident},
    {"BarbecueResident", EDropSource::BarbecueResident},
    {"FishResident", EDropSource::FishResident},
    {"Trash", EDropSource::Trash},
}};
// The argument's value is ignored; its type alone selects the overload. The span views a table
// with static storage, so it can be kept.
constexpr std::span<const std::pair<std::string_view, EDropSource>> EnumEntries(EDropSource) {
    return kDropSourceNames;
}

// What a drop produces; also the key of the pick-up pool.
enum class DropType : int32_t {
    // Paired with an amount of 0 when a source has no row in the drop table.
    Undefined = 0,
    Money = 1,
    BuildingBooster = 2,
    Key = 3,
    MoneyCase = 4,
};

inline constexpr std::array<std::pair<std::string_view, DropType>, 5> kDropTypeNames{{
    {"Undefined", DropType::Undefined},
    {"Money", DropType::Money},
    {"BuildingBooster", DropType::BuildingBooster},
    {"Key", DropType::Key},
    {"MoneyCase", DropType::MoneyCase},
}};
constexpr std::span<const std::pair<std::string_view, DropType>> EnumEntries(DropType) { return kDropTypeNames; }

}  // namespace game
