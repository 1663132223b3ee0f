#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a unit that opens doors.
class UnitDoorOpening : public engine::Component {};

}  // namespace game
