/*
 * Defines the product kinds and a table pairing each with its name, which EnumEntries hands out by
 * enum type.
 */
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace game {

// The values matter: StackProduct shows the model at value - 1, so Lemonade (1) picks product[0]
// and None picks nothing.
enum class ProductTypeEnum {
    None = 0,
    Lemonade = 1,
    FreezePizza = 2,
    CompletePizza = 3,
    NewsPaper = 4,
    GardenBushBox = 5,
    Sausage = 6,
    Fish = 7,
    UpgradeSausage = 8,
    CompleteFish = 9,
};

inline constexpr std::pair<std::string_view, ProductTypeEnum> kProductTypeEnumNames[] = {
    {"None", ProductTypeEnum::None},
    {"Lemonade", ProductTypeEnum::Lemonade},
    {"FreezePizza", ProductTypeEnum::FreezePizza},
    {"CompletePizza", ProductTypeEnum::CompletePizza},
    {"NewsPaper", ProductTypeEnum::NewsPaper},
    {"GardenBushBox", ProductTypeEnum::GardenBushBox},
    {"Sausage", ProductTypeEnum::Sausage},
    {"Fish", ProductTypeEnum::Fish},
    {"UpgradeSausage", ProductTypeEnum::UpgradeSausage},
    {"CompleteFish", ProductTypeEnum::CompleteFish},
};
// The unnamed argument only selects the overload; its value is ignored.
constexpr std::span<const std::pair<std::string_view, ProductTypeEnum>> EnumEntries(ProductTypeEnum) {
    return kProductTypeEnumNames;
}

}  // namespace game
