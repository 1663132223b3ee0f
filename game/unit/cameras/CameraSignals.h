#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows a tutorial target with the tutorial camera; without a target the show is skipped.
struct StartTutorialCamera {
    engine::Ref<engine::GameObject> Target;
};

}  // namespace game
