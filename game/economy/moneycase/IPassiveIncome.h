#pragma once

#include "engine/core/Event.h"

namespace game {

// What the money case needs of a level area's passive income (the building's rent): how much it pays
// now, and its timer ticking (called with the seconds left until the next payment).
class IPassiveIncome {
public:
    virtual ~IPassiveIncome() = default;
    virtual int CalculateIncome() const = 0;
    virtual engine::Event<float>& TimerUpdated() = 0;
};

}  // namespace game
