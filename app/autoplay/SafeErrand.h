#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Opens the nearest safe still closed by walking into it.
class SafeErrand : public Errand {
public:
    const char* name() const override { return "open a safe"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
