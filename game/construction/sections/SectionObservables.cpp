/*
 * Registers the wall and window observables as components, each under its class name, during
 * static initialisation.
 */
#include "game/construction/sections/SectionObservables.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<WallSectionObservable> STOREYLINE_UNIQUE_NAME(wall)("WallSectionObservable");
static const engine::ComponentRegistration<WindowSectionObservable> STOREYLINE_UNIQUE_NAME(window)("WindowSectionObservable");

}  // namespace game
