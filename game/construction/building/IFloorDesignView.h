#pragma once

#include "engine/core/Event.h"
#include "game/construction/building/FloorDesign.h"

#include <vector>

namespace game {

// What a bought floor base asks of the window that offers its designs ("FloorDesignWindow"); the
// game's screens implement it, so the base opens it by name without knowing the window.
class IFloorDesignView {
public:
    virtual ~IFloorDesignView() = default;
    virtual void Initialize(const std::vector<FloorDesignPtr>& designs) = 0;

    engine::Event<const FloorDesignPtr&> OnDesignSelected;
};

}  // namespace game
