#pragma once

namespace game {

class ProductionStation;

// A production station finished one preparation.
struct ProductionStationFinishedPrepare {
    ProductionStation* Station = nullptr;
};

}  // namespace game
