/*
 * Carries a movable along a list of splines, one after another, and raises Finished after the
 * last. StartMovement makes it a child of this transform and follows spline 0; each EndReached
 * moves on to the next index. A new start drops the old subscription and begins again from the
 * first.
 */
#include "game/activities/vehicles/SplinesMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

static const engine::ComponentRegistration<SplinesMovement> STOREYLINE_UNIQUE_NAME(registration)("SplinesMovement");

void SplinesMovement::Awake() {
    if (!follower) follower = gameObject().GetComponent<engine::SplineFollower>();
    if (!follower) follower = gameObject().AddComponent<engine::SplineFollower>();
}

void SplinesMovement::StartMovement(engine::Transform& movable) {
    movable.SetParent(&transform(), true);
    movable.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    endReached_.Disconnect();
    currentSplineIndex_ = 0;
    if (splines.empty()) {
        // Nothing to drive along: the chain is done at once rather than leaving its car standing.
        engine::Log::Error("SplinesMovement \"{}\" has no splines; its car arrives where it stands", gameObject().name());
        Finished.Invoke();
        return;
    }
    Follow(0);
}

void SplinesMovement::Follow(int index) {
    auto* f = follower.Get();
    if (!f) return;
    const SplineSetting& setting = splines[index];
    // Stopped while the path and speed are exchanged, and switched on again once the follower is
    // back at the start.
    f->follow = false;
    if (!setting.Spline) {
        engine::Log::Error("SplinesMovement \"{}\": spline {} is missing; the chain goes on without it", gameObject().name(),
                           index);
        // A missing last spline ends the chain; a missing earlier one is passed over, so with
        // spline 1 of 0 to 2 missing, 0 leads to 2.
        if (index + 1 >= static_cast<int>(splines.size())) return Finished.Invoke();
        currentSplineIndex_ = index + 1;
        return Follow(index + 1);
    }
    f->spline = setting.Spline;
    f->followSpeed = setting.Speed;
    f->applyRotation = setting.ApplyRotation;
    f->RebuildImmediate();
    f->Restart(0);
    f->follow = true;
    // Only the path being followed answers: a handler left from an earlier one is replaced here.
    endReached_ = f->EndReached.Subscribe([this, index] {
        if (index != currentSplineIndex_) return;
        if (currentSplineIndex_ + 1 >= static_cast<int>(splines.size())) {
            endReached_.Disconnect();
            Finished.Invoke();
            return;
        }
        // Advanced before Follow, so that the index the new handler captures matches the current
        // one.
        ++currentSplineIndex_;
        Follow(currentSplineIndex_);
    });
}

}  // namespace game
