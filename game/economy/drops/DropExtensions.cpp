/*
 * Maps a drop type to the runtime class of its pick-up; the returned pointers refer to type_info
 * objects that live until the program ends.
 */
#include "game/economy/drops/DropExtensions.h"

#include "game/economy/pickups/BuildingBoosterCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"

namespace game {

const std::type_info* DropExtensions::Type(DropType type) {
    switch (type) {
        case DropType::Money:
            return &typeid(MoneyCollectable);
        case DropType::BuildingBooster:
            return &typeid(BuildingBoosterCollectable);
        default:
            return nullptr;
    }
}

}  // namespace game
