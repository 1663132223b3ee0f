/*
 * Gives a chain of WindowSection elements its own concrete type, adding nothing.
 */
#pragma once

#include "game/construction/sections/SectionsChain.h"
#include "game/construction/sections/WindowSection.h"

namespace game {

class WindowSectionsChain : public SectionsChain<WindowSection> {};

}  // namespace game
