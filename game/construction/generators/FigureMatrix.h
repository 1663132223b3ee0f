#pragma once

#include <vector>

namespace game {

// A small grid of cells typed by a designer row by row, top row first, that says where bricks go.
struct FigureMatrix {
    struct Row {
        std::vector<int> row;  // cells from left to right

        template <class R>
        static void Reflect(R& r) {
            r.Field("row", &Row::row);
        }
    };

    int width = 3;
    int height = 3;
    // [column][row], in typed row order; 1 x 1 until the first validation.
    std::vector<std::vector<int>> values{{0}};
    std::vector<Row> rows;

    template <class R>
    static void Reflect(R& r) {
        r.Field("width", &FigureMatrix::width)
            .Field("height", &FigureMatrix::height)
            .Field("values", &FigureMatrix::values)
            .Field("rows", &FigureMatrix::rows);
    }

    // Rebuilds values from the typed rows; cells a short or missing row leaves out are empty.
    void Validate();
    // The grid the way bricks are laid: [row][column], bottom row first.
    std::vector<std::vector<int>> Values() const;
};

}  // namespace game
