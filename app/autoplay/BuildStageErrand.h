#pragma once

#include "app/autoplay/Errand.h"

#include <functional>

namespace game {
class Stage;
}

namespace storeyline {

// The nearest section still to be built of an open stage that passes the filter (every stage without one).
std::optional<ErrandTarget> NearestSectionToBuild(engine::World& world, const engine::Vector3& builder, float arriveRadius,
                                                  const std::function<bool(const game::Stage&)>& filter = {});

// Builds the open construction stages: walks to the nearest section still to be built and stands in
// reach until the builder has finished it.
class BuildStageErrand : public Errand {
public:
    const char* name() const override { return "build the open stage"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
