/*
 * Works out when a point wants a resident, and passes garbage and golf actions on to the site
 * behind the point. RequestInfo in the header runs RefreshIsActive on every read, and that asks
 * the virtual requestActive, so a kind of point changes its wish by overriding it. An empty stack
 * or track reference makes the matching action return false.
 */
#include "game/residents/activity/AActivityPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

static const engine::ComponentRegistration<TestActivityPoint> STOREYLINE_UNIQUE_NAME(testRegistration)("TestActivityPoint");
static const engine::ComponentRegistration<GarbageActivityPoint> STOREYLINE_UNIQUE_NAME(garbageRegistration)("GarbageActivityPoint");
static const engine::ComponentRegistration<GolfActivityPoint> STOREYLINE_UNIQUE_NAME(golfRegistration)("GolfActivityPoint");

std::vector<IActivityPoint*> ResolvePoints(const std::vector<ActivityPointRef>& refs) {
    std::vector<IActivityPoint*> out;
    for (auto& ref : refs)
        if (auto* p = ref.Item()) out.push_back(p);
    return out;
}

// Only IsActive changes here; Delay keeps the value OnCreated gave it.
void AActivityPoint::RefreshIsActive() {
    requestInfo.IsActive = requestActive() && !assignedResident && gameObject().activeInHierarchy();
}

engine::Vector3 AActivityPoint::PointPosition() const { return transform().position(); }

bool GarbageActivityPoint::TryDepositBag() {
    auto* stack = garbage.Item();
    return stack && stack->TryPutNextBag();
}

bool GolfActivityPoint::TryNewBall() {
    if (!BallsAvailable()) return false;
    if (auto* a = golfBallAnimation.Item()) a->AnimateIn();
    return true;
}

// The track's kick is asked for only here; TryNewBall just checks for a ball and shows it.
bool GolfActivityPoint::TryHitBall() {
    if (auto* a = golfBallAnimation.Item()) a->AnimateOut();
    auto* track = golfTrack.Item();
    return track && track->TryKickBall();
}

}  // namespace game
