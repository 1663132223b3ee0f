#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class BuildingLevel;

// A building seen as its floors: what counts completed floors needs of it.
class IBuildingLevels {
public:
    virtual ~IBuildingLevels() = default;
    // Bottom floor first.
    virtual std::vector<BuildingLevel*> Levels() const = 0;
    // Raised for each floor its builders complete; floors restored from a save raise nothing.
    virtual engine::Event<BuildingLevel&>& LevelCompleted() = 0;
};

}  // namespace game
