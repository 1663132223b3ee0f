#pragma once

namespace game {

// A brick of the old house broke under the demolition.
struct OldBrickDestructed {};

}  // namespace game
