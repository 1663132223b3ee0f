#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace game {
class FoodEstablishmentActivityPoint;
class ProductStack;
}  // namespace game

namespace storeyline {

// Keeps the food counters stocked as a player would: stand at the station that makes a counter's product
// until the hands hold what the counter has room for (a barbecue only while a guest waits at it, one
// sausage a guest, and only once the way out is open), then carry it onto the counter's pad and stand
// there until the hands are empty. A few trips per counter and level, so that serving never keeps a
// level from ending, and one more each once the way out is open.
class ServeErrand : public Errand {
public:
    const char* name() const override { return "serve a food counter"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    static constexpr int kTripsPerCounter = 1;

    int& Trips(game::FoodEstablishmentActivityPoint& counter);

    // The pad being stocked and how many products the hands should hold before leaving the station.
    engine::Ref<game::ProductStack> fetchingFor_;
    int wanted_ = 0;
    ErrandClock clock_;
    double gaveUpAt_ = -1;  // when a delivery last came to nothing, while the hands still hold it
    std::vector<std::pair<engine::Ref<game::FoodEstablishmentActivityPoint>, int>> trips_;
};

}  // namespace storeyline
