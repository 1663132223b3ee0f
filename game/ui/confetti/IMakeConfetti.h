#pragma once

#include "engine/core/Event.h"

namespace game {

// Something that celebrates (a finished floor, a bought zone): it invokes MakeConfetti, and the
// confetti makers watching it add their handlers there.
class IMakeConfetti {
public:
    virtual ~IMakeConfetti() = default;
    virtual engine::Event<>& MakeConfetti() = 0;
};

}  // namespace game
