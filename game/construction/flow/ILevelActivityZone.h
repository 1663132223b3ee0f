#pragma once

namespace game {

class BuyingZone;

enum class LevelActivityZoneKind { ParkingLot, Garbage, Golf };

// The trigger zone round one of the level's activity sites (car park, garbage, golf), as the level area
// sees it: which site it is and the buying zone that opens it. The sites themselves stand higher.
class ILevelActivityZone {
public:
    virtual ~ILevelActivityZone() = default;
    virtual LevelActivityZoneKind ZoneKind() const = 0;
    // None when the site is open from the start.
    virtual BuyingZone* ZoneBuyingZone() const = 0;
};

}  // namespace game
