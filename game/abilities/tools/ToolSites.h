#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class UnitFishing;
class UnitLawnMower;
class UnitStackHolder;

// What the unit's tools need of the activity sites, which live in later subsystems and implement these.

class IProductionStation {
public:
    virtual ~IProductionStation() = default;
    // The carried stack of the unit served now, or null.
    virtual UnitStackHolder* GetUnitStackHolder() const = 0;
    virtual float Progress() const = 0;
    virtual engine::Event<>& ProgressReady() = 0;
    virtual engine::Event<>& PrepareFinished() = 0;
};

class IFishingZone {
public:
    virtual ~IFishingZone() = default;
    virtual IProductionStation* Station() const = 0;
    virtual bool StackIsFull() const = 0;
    virtual void SetUnit(UnitFishing& unit) = 0;
    virtual void ResetUnit(UnitFishing& unit) = 0;
    // The point the fishing unit faces.
    virtual engine::Vector3 FishingPoint() const = 0;
};

class IGardenBush {
public:
    virtual ~IGardenBush() = default;
    virtual bool IsOld() const = 0;
    // True when this amount finishes the cut.
    virtual bool TakeCutProgress(float amount) = 0;
};

class IGardenBushZone {
public:
    virtual ~IGardenBushZone() = default;
    // Remembers the mower and gives out the first old bush, when there is one.
    virtual bool CheckOldBush(UnitLawnMower& mower, IGardenBush*& bush) = 0;
    virtual void PlayerExit() = 0;
};

// Marks a pool's water.
class ISwimmingPool {
public:
    virtual ~ISwimmingPool() = default;
};

}  // namespace game
