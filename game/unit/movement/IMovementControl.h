#pragma once

namespace game {

// Whatever steers a unit's movement: the joystick for the player, the navigation agent for bots.
class IMovementControl {
public:
    virtual ~IMovementControl() = default;
    virtual bool Enabled() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace game
