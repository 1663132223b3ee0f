#pragma once

namespace game {

// A reason to block gameplay input has begun / ended; the input service counts them.
struct DisableInput {};
struct EnableInput {};

}  // namespace game
