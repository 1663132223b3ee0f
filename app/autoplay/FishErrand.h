#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace game {
class FishingZone;
}

namespace storeyline {

// Fishes as a player would: stands in a fishing spot whose fish pad is empty until the pad is full. A
// few fillings per spot and level, so that fishing never keeps a level from ending, and one more once
// the way out is open.
class FishErrand : public Errand {
public:
    const char* name() const override { return "fish"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    static constexpr int kFillingsPerSpot = 1;

    int& Fillings(game::FishingZone& zone);

    engine::Ref<game::FishingZone> fishing_;
    ErrandClock clock_;
    std::vector<std::pair<engine::Ref<game::FishingZone>, int>> fillings_;
};

}  // namespace storeyline
