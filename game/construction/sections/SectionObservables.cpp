#include "game/construction/sections/SectionObservables.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<WallSectionObservable> wall("WallSectionObservable");
static const engine::ComponentRegistration<WindowSectionObservable> window("WindowSectionObservable");

}  // namespace game
