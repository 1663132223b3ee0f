#pragma once

#include "engine/core/Component.h"
#include "game/unit/stack/IProductStack.h"

namespace game {

class Player;

// The trigger zone of an activity: units leaving it give back what they carry, and the player's
// coming and going is reported to it for the zones that want to react.
class ActivityZone : public engine::Component, public IActivityZone {
public:
    virtual void OnPlayerEnter(Player&) {}
    virtual void OnPlayerExit(Player&) {}
};

}  // namespace game
