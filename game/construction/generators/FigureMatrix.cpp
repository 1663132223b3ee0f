/*
 * Converts the designer's typed rows into columns, and those columns into bottom-first rows for
 * laying bricks.
 */
#include "game/construction/generators/FigureMatrix.h"

#include <algorithm>

namespace game {

void FigureMatrix::Validate() {
    // A negative size would become a huge count in the casts below.
    width = std::max(width, 0);
    height = std::max(height, 0);
    values.assign(static_cast<size_t>(width), std::vector<int>(static_cast<size_t>(height), 0));
    for (size_t c = 0; c < values.size(); ++c)
        for (size_t r = 0; r < values[c].size() && r < rows.size(); ++r)
            if (c < rows[r].row.size()) values[c][r] = rows[r].row[c];
}

std::vector<std::vector<int>> FigureMatrix::Values() const {
    const size_t columns = values.size();
    const size_t typedRows = columns == 0 ? 0 : values[0].size();
    std::vector<std::vector<int>> out(typedRows, std::vector<int>(columns, 0));
    for (size_t i = 0; i < typedRows; ++i)
        for (size_t j = 0; j < columns; ++j) {
            const auto& column = values[j];
            // Flips the rows: with three typed rows, output row 0 reads typed row 2. A column
            // shorter than the first leaves zeros.
            const size_t typed = typedRows - 1 - i;
            if (typed < column.size()) out[i][j] = column[typed];
        }
    return out;
}

}  // namespace game
