#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Builds the open construction stages: walks to the nearest section still to be built and stands in
// reach until the builder has finished it.
class BuildStageErrand : public Errand {
public:
    const char* name() const override { return "build the open stage"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
