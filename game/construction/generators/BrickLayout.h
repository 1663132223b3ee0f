#pragma once

#include "engine/core/Math.h"
#include "game/construction/generators/BrickParameters.h"
#include "game/construction/generators/FigureMatrix.h"

#include <vector>

namespace game {

// Where one brick of a figure goes, in the local space of its bricks' parent.
struct BrickPlacement {
    int row = 0;     // from the bottom (a wall) or the front (a floor)
    int column = 0;  // from the left
    engine::Vector3 position{0};
    engine::Vector3 scale{1};
};

// Bricks stand on the parent's origin, centred across; a wall rises in y, a floor spreads in z. Every
// non-zero cell of the figure gets one brick.
std::vector<BrickPlacement> LayWallBricks(const FigureMatrix& matrix, const BrickParameters& brick);
std::vector<BrickPlacement> LayFloorBricks(const FigureMatrix& matrix, const BrickParameters& brick);

}  // namespace game
