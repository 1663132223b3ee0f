#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/ActivitySites.h"
#include "game/residents/activity/IActivityPoint.h"
#include "game/residents/resident/ResidentLinks.h"

namespace game {

// The common point: it wants a resident while its kind wishes one, nobody holds it and its object is
// shown. A held resident that was destroyed no longer holds it.
class AActivityPoint : public engine::Component, public IActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("ResidentRequestDelay", &AActivityPoint::ResidentRequestDelay);
    }

    void Awake() override { OnCreated(); }

    engine::Vector3 Position() const final { return PointPosition(); }
    const game::RequestInfo& RequestInfo() final {
        RefreshIsActive();
        return requestInfo;
    }
    void AssignResident(ResidentLinks& resident) override { assignedResident = &resident; }
    // Frees the point whoever is named.
    void RemoveResident(ResidentLinks&) override { assignedResident.Reset(); }

    void RefreshIsActive();
    // Whether a waiting line in front of the point takes residents now.
    virtual bool WaitingLineRequest() const { return false; }
    ResidentLinks* AssignedResident() const { return assignedResident.Get(); }

    float ResidentRequestDelay = 0;

protected:
    virtual bool requestActive() const { return true; }
    virtual engine::Vector3 PointPosition() const;
    virtual void OnCreated() { requestInfo.Delay = ResidentRequestDelay; }

    game::RequestInfo requestInfo;
    engine::Ref<ResidentLinks> assignedResident;
};

// A spot where a resident spends a while looking about. With queueWhileBusy a waiting line in front of
// it fills while someone stands there, so a level without sites still shows a queue.
class TestActivityPoint : public AActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Field("queueWhileBusy", &TestActivityPoint::queueWhileBusy);
    }
    bool WaitingLineRequest() const override { return queueWhileBusy && assignedResident; }

    bool queueWhileBusy = false;
};

// Where a resident brings a garbage bag: wanted while the site's stack has room; when it is full the
// line in front takes residents instead.
class GarbageActivityPoint : public AActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Field("garbage", &GarbageActivityPoint::garbage);
    }
    bool WaitingLineRequest() const override { return !HasSpace(); }
    bool TryDepositBag();

    Interface<IResidentGarbageStack> garbage;

protected:
    bool requestActive() const override { return HasSpace(); }

private:
    bool HasSpace() const { return garbage.Item() && garbage.Item()->HasSpace(); }
};

// A tee of a golf course.
class GolfActivityPoint : public AActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Field("golfTrack", &GolfActivityPoint::golfTrack).Field("golfBallAnimation", &GolfActivityPoint::golfBallAnimation);
    }
    bool BallsAvailable() const { return golfTrack.Item() && golfTrack.Item()->BallsAvailable(); }
    // False, showing nothing, without a ball; else the ball comes in.
    bool TryNewBall();
    // The ball goes out first, whatever the course then answers.
    bool TryHitBall();

    Interface<IResidentGolfTrack> golfTrack;
    Interface<IResidentGolfBallAnimation> golfBallAnimation;
};

}  // namespace game
