#pragma once

#include "engine/core/Component.h"

namespace game {

// Something a finished floor does once nobody is left on it.
class BuildingLevelPostAction : public engine::Component {
public:
    virtual void Execute() = 0;
};

}  // namespace game
