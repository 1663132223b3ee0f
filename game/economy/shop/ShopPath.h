/*
 * Names the asset folders for the shop's items and currencies.
 */
#pragma once

namespace game::ShopPath {

inline constexpr const char* Items = "Shop/Items";
inline constexpr const char* Currencies = "Shop/Currencies";

}  // namespace game::ShopPath
