#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// A one-storey building closes only once nobody stands on its finished floor, and the level's next
// step may wait for that: walk off it.
class LeaveFloorErrand : public Errand {
public:
    const char* name() const override { return "step off the finished floor"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
