#pragma once

namespace game {

// What the residents' golf and garbage points need of their sites, which stand above them.

// The garbage site's stack of bags: a garbage resident drops its bag on it.
class IResidentGarbageStack {
public:
    virtual ~IResidentGarbageStack() = default;
    virtual bool HasSpace() const = 0;
    virtual bool TryPutNextBag() = 0;
};

// A golf course: the balls a golfer may play.
class IResidentGolfTrack {
public:
    virtual ~IResidentGolfTrack() = default;
    virtual bool BallsAvailable() const = 0;
    virtual bool TryKickBall() = 0;
};

// The tee's ball: comes in before a shot, goes out with it.
class IResidentGolfBallAnimation {
public:
    virtual ~IResidentGolfBallAnimation() = default;
    virtual void AnimateIn() = 0;
    virtual void AnimateOut() = 0;
};

}  // namespace game
