#pragma once

#include "engine/core/Component.h"

namespace game {

// Base of the components that make up windows; it only gives them a common type.
class UIElement : public engine::Component {};

}  // namespace game
