#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace storeyline {

// Where the builder should go: the autoplay walks there, and inside the radius it lets go of the
// stick so the builder stands still (building, paying, waiting for a ride).
struct ErrandTarget {
    engine::Vector3 position{0, 0, 0};
    float arriveRadius = 0.5f;
};

// How long an errand has followed one target, counting only the frames it was asked: while more
// pressing errands hold the builder (paying for floors, riding), its clock stands still.
class ErrandClock {
public:
    void Restart(double now) {
        spent_ = 0;
        lastAsked_ = now;
    }
    // Call on every asking that keeps the same target; returns the seconds spent on it so far.
    double Tick(double now) {
        if (now - lastAsked_ <= kAskedGapSeconds) spent_ += now - lastAsked_;
        lastAsked_ = now;
        return spent_;
    }

private:
    // A longer gap between two askings means other errands had the builder meanwhile.
    static constexpr double kAskedGapSeconds = 0.5;
    double spent_ = 0;
    double lastAsked_ = 0;
};

// The one thing an errand walks to, timed by an ErrandClock, and the things it gave up on after
// spending too long on them.
template <class T>
class GiveUpList {
public:
    // Forgets the verdicts on things that are gone, or that drop says count again.
    template <class Drop>
    void Forget(Drop drop) {
        std::erase_if(givenUp_, [&](const engine::Ref<T>& r) { return !r || drop(*r.Get()); });
    }
    void Forget() {
        Forget([](const T&) { return false; });
    }
    bool GivenUp(const T& thing) const {
        return std::any_of(givenUp_.begin(), givenUp_.end(), [&](const engine::Ref<T>& r) { return r.Get() == &thing; });
    }
    // Follows target: false, and the target is given up, once more than seconds went into it.
    bool Follow(T& target, double now, double seconds) {
        if (target_.Get() != &target) {
            target_ = engine::Ref<T>(&target);
            clock_.Restart(now);
            return true;
        }
        if (clock_.Tick(now) <= seconds) return true;
        givenUp_.push_back(target_);
        target_.Reset();
        return false;
    }
    void Reset() { target_.Reset(); }

private:
    engine::Ref<T> target_;
    ErrandClock clock_;
    std::vector<engine::Ref<T>> givenUp_;
};

// One thing a player does on a level, seen from outside: each frame the autoplay asks the errands in
// priority order and follows the first that has somewhere to go. An errand only looks at the world;
// the autoplay moves the builder through the pointer alone.
class Errand {
public:
    virtual ~Errand() = default;
    virtual const char* name() const = 0;
    // Nothing when this errand has nothing to do now.
    virtual std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) = 0;
    // Work that never runs out while something keeps feeding it (coins falling): after a long spell of
    // it, the errands after it go first for a while.
    virtual bool Endless() const { return false; }
};

}  // namespace storeyline
