#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Carries the post: with newspapers in hand, into the post box that pays for them; with empty hands,
// onto a newspaper stack that has some.
class PostErrand : public Errand {
public:
    const char* name() const override { return "carry newspapers to the post box"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
