#pragma once

namespace game {

// A pad of products a unit trades with; the carried stack gives pieces back to it one at a time.
class IProductStack {
public:
    virtual ~IProductStack() = default;
    virtual void AddProductToStack() = 0;
};

// Marks an activity's trigger zone: a unit leaving one gives back or drops what it carries.
class IActivityZone {
public:
    virtual ~IActivityZone() = default;
};

}  // namespace game
