/*
 * Turns a figure's non-zero cells into brick positions and sizes. Lay walks the grid and fills in
 * row and column, then the wall or floor callback works out the position and scale from them.
 */
#include "game/construction/generators/BrickLayout.h"

namespace game {

namespace {

template <class Place>
std::vector<BrickPlacement> Lay(const FigureMatrix& matrix, Place place) {
    std::vector<BrickPlacement> out;
    const auto grid = matrix.Values();
    for (size_t i = 0; i < grid.size(); ++i)
        for (size_t j = 0; j < grid[i].size(); ++j) {
            // Skipped cells leave a gap, since positions come from the grid indices and not from
            // the number of bricks laid.
            if (grid[i][j] == 0) continue;
            BrickPlacement p;
            p.row = static_cast<int>(i);
            p.column = static_cast<int>(j);
            place(p, static_cast<float>(grid[i].size()));
            out.push_back(p);
        }
    return out;
}

}  // namespace

std::vector<BrickPlacement> LayWallBricks(const FigureMatrix& matrix, const BrickParameters& brick) {
    return Lay(matrix, [&](BrickPlacement& p, float columns) {
        // Half a cell is added because positions are brick centres. Three columns of width 1 land
        // at x = -1, 0 and 1, and the bottom row sits at half a brick's height.
        p.position = {(static_cast<float>(p.column) + 0.5f - columns / 2) * brick.Width,
                      (static_cast<float>(p.row) + 0.5f) * brick.Height, 0};
        p.scale = {brick.Width, brick.Height, brick.Length};
    });
}

std::vector<BrickPlacement> LayFloorBricks(const FigureMatrix& matrix, const BrickParameters& brick) {
    const float rows = static_cast<float>(matrix.Values().size());
    return Lay(matrix, [&](BrickPlacement& p, float columns) {
        // Rows are centred in z as well: two rows of length 1 land at -0.5 and 0.5.
        p.position = {(static_cast<float>(p.column) + 0.5f - columns / 2) * brick.Width, brick.Height / 2,
                      (static_cast<float>(p.row) + 0.5f - rows / 2) * brick.Length};
        p.scale = {brick.Width, brick.Height, brick.Length};
    });
}

}  // namespace game
