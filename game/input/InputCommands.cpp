/*
 * Resets the touch screen of the current world's input system, and does nothing when there is no
 * world, no input system or no touch screen.
 */
#include "game/input/InputCommands.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace game {

void ResetInputDevicesCommand::Execute() {
    if (!engine::World::HasCurrent()) return;
    auto* system = engine::World::Current().FindService<engine::InputSystem>();
    if (system && system->hasTouchscreen()) system->ResetTouchscreen();
}

}  // namespace game
