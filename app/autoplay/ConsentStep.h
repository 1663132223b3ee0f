#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {
class World;
}

namespace storeyline {

// The consent pop-up at start is accepted, as a player would: one tap on Accept once it has opened.
// True while the pop-up is up.
bool AcceptConsent(engine::World& world, const std::function<void(engine::Vector2)>& tap);

}  // namespace storeyline
