#pragma once

namespace engine {
class GameObject;
}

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
    // Where carried things are brought to at the site, for the camera; none for most sites.
    virtual engine::GameObject* ZoneDropZone() const { return nullptr; }
    // Whether the site works in the level now, so its money booster is worth offering.
    virtual bool SiteActive() const { return false; }
};

}  // namespace game
