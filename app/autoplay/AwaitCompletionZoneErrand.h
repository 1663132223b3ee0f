#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Once nothing else is left to do, stands by where the hidden completion zone will appear: a player
// waits there for the finished building to reveal it. Should it never appear, the autoplay's
// progress watch names this wait.
class AwaitCompletionZoneErrand : public Errand {
public:
    const char* name() const override { return "wait for the completion zone to appear"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
