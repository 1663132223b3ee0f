#pragma once

#include "engine/core/Component.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// Whatever carries it opens the safes it walks into.
class SafeUnlocker : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};

class SafeUnlockerCollisionTrigger : public CollisionTrigger<SafeUnlocker> {
public:
    template <class R>
    static void Reflect(R&) {}
};

}  // namespace game
