#pragma once

#include "engine/core/Math.h"
#include "game/foundation/tools/Interface.h"

namespace game {

class ResidentLinks;

// A point's wish for a resident. Owned by its point, which brings it up to date on every read, so a
// reader never keeps IsActive of its own.
class RequestInfo {
public:
    // How long the dispatcher waits after the point turns active, and after each dispatch.
    float Delay = 0;
    bool IsActive = false;
};

// A place one resident at a time is sent to. Points are compared by identity everywhere.
class IActivityPoint {
public:
    virtual ~IActivityPoint() = default;
    // Where a resident walks to use the point.
    virtual engine::Vector3 Position() const = 0;
    // Recomputed by the read.
    virtual const game::RequestInfo& RequestInfo() = 0;
    virtual void AssignResident(ResidentLinks& resident) = 0;
    virtual void RemoveResident(ResidentLinks& resident) = 0;
};

// The editor's reference to a point: {"ref": id} of the point's component or of its object.
using ActivityPointRef = Interface<IActivityPoint>;

// The points of a list of references, in order; references that name nothing usable are left out.
std::vector<IActivityPoint*> ResolvePoints(const std::vector<ActivityPointRef>& refs);

}  // namespace game
