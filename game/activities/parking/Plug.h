#pragma once

#include "engine/core/Component.h"

namespace game {

// The charging plug the player carries from a charger to a parked car: a holdable with one counts as a
// plug for the player's charging signals and carrying pose. The charging itself belongs to the bays.
class Plug : public engine::Component {};

}  // namespace game
