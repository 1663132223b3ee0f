#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// The last thing on a level: walk into its completion zone once it is there to be entered.
class CompleteLevelErrand : public Errand {
public:
    const char* name() const override { return "enter the completion zone"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
