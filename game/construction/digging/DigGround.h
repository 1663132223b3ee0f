#pragma once

namespace game {

// One piece of ground was dug.
struct DigGround {};

}  // namespace game
