#pragma once

#include "game/economy/drops/EDropSource.h"

namespace engine {
class Transform;
}

namespace game {

// Anything in a level that pays the player. Whether a source pays at all is the drop system's call,
// from its Type and DropDisabled.
class IDropSource {
public:
    virtual ~IDropSource() = default;
    virtual EDropSource Type() const = 0;
    // Where pick-ups appear; its rotation steers some of their jumps.
    virtual engine::Transform& Transform() const = 0;
    virtual bool DropDisabled() const = 0;
    virtual void SetDropDisabled(bool disabled) = 0;
};

// Fired by a paying object with itself as the source. Construction sections do not fire it: they pay
// through each staged segment instead.
struct DropSourceInvoked {
    IDropSource* DropSource = nullptr;
};

}  // namespace game
