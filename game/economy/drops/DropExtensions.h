#pragma once

#include "game/economy/drops/EDropSource.h"

#include <typeinfo>

namespace game {

struct DropExtensions {
    // The pick-up class that carries a drop type; null for the types no collecting zone takes by
    // class (Undefined, Key, MoneyCase).
    static const std::type_info* Type(DropType type);
};

}  // namespace game
