#pragma once

#include "game/construction/generators/FigureMatrix.h"

namespace game {

struct WallParameters {
    int Rows = 5;
    int Columns = 5;
    FigureMatrix Matrix;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Rows", &WallParameters::Rows).Field("Columns", &WallParameters::Columns).Field("Matrix", &WallParameters::Matrix);
    }

    // The matrix takes the wall's grid size, then its typed rows.
    void Validate() {
        Matrix.width = Columns;
        Matrix.height = Rows;
        Matrix.Validate();
    }
};

}  // namespace game
