#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Digs out a pit: walk over its nearest piece still in the ground until the whole area is dug.
class DigErrand : public Errand {
public:
    const char* name() const override { return "dig the ground"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
