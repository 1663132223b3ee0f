#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class UnitRotation;

// A point an activity wants the unit to face while it is busy (fishing, for one).
class RotateToActivity : public engine::Component {
public:
    virtual bool ReadyToRotate() const { return false; }
    virtual void RotateToActivityPoint(UnitRotation& rotation);
    virtual engine::Vector3 GetRotatePoint() const;
};

}  // namespace game
