#pragma once

#include "engine/core/GameObject.h"
#include "game/abilities/holding/Holdable.h"

namespace game {

// What a held object is, for the trackers and poses that care: the T on the holdable's object or
// under it; none for anything else, or no object at all.
template <class T>
T* Carried(const Holdable* holdable) {
    return holdable ? holdable->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace game
