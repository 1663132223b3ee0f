#pragma once

#include "game/construction/sections/ISection.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// The building reach of a unit: sections of any kind whose own collider comes within it.
class SectionCollisionTrigger : public CollisionTrigger<ISection> {};

}  // namespace game
