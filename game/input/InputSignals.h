#pragma once

namespace game {

// A reason to block gameplay input has begun / ended; the disable registry counts them.
struct DisableInput {};
struct EnableInput {};

}  // namespace game
