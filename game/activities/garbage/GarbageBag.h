#pragma once

#include "engine/core/Component.h"

namespace game {

// A bag of garbage the player carries to the garbage car: a holdable with one counts as a bag for the
// player's garbage signal and heavy-load walk. Its pool and its pay belong to the garbage zone.
class GarbageBag : public engine::Component {};

}  // namespace game
