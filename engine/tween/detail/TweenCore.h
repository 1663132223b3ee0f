#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class TweenManager;
}

namespace engine::detail {

// The state of one tween or sequence. Owned by the manager while top-level, by its sequence once
// nested; handles only watch it.
struct TweenCore {
    virtual ~TweenCore() = default;

    float duration = 0;  // one cycle
    float delay = 0;
    int loops = 1;  // < 0: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> curve;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool relative = false;
    TweenTarget target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool nested = false;
    bool delayDone = false;
    bool fireNow = true;  // whether the move being applied runs callbacks (sequences pass it on)
    float delayElapsed = 0;
    float position = 0;  // on the whole timeline (cycles included, delay excluded)
    int completedLoops = 0;
    long createdFrame = 0;
    TweenManager* manager = nullptr;

    // False once the target, or for a sequence the target of any nested tween, is destroyed.
    virtual bool Alive() const { return target.Alive(); }
    bool Infinite() const { return loops < 0; }
    float FullDuration() const { return Infinite() ? duration : duration * static_cast<float>(loops < 1 ? 1 : loops); }
    float EaseValue(float t) const;

    // Top-level: one frame of dt seconds (delay first).
    void Advance(float dt);
    // Moves to a timeline position, applying values; callbacks only when fire.
    // reverse is the direction for tweens of no duration, whose position cannot tell it.
    void Goto(float to, bool fire, bool reverse = false);
    // Ends at the last value and runs the completion callbacks (not for infinite loops).
    void CompleteNow();
    // Marks killed; onKill runs unless silent.
    void KillNow(bool silent);

protected:
    // Reads start values; called once, the first time the tween moves.
    virtual void Startup() {}
    // Applies one cycle's eased progress (0..1). cycle counts completed cycles (for incremental loops).
    virtual void Apply(int cycle, float eased) = 0;
    // A restart cycle of a sequence puts its children back to their starts.
    virtual void Rewind() {}
    virtual void OnKilled() {}

private:
    void ApplyCycle(int cycle, float local);
};

// A tween of one value through a getter and a setter.
template <class T>
struct ValueCore : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
    T change{};

    void Startup() override {
        start = get();
        if (relative) end = Add(start, end);
        change = Sub(end, start);
    }
    void Apply(int cycle, float eased) override {
        if (!target.Alive()) return;
        set(Value(cycle, eased));
    }
    virtual T Value(int cycle, float eased) const {
        T v = Lerp(start, end, eased);
        if (loopType == LoopType::Incremental && cycle > 0) v = Add(v, Scale(change, static_cast<float>(cycle)));
        return v;
    }

    static T Lerp(const T& a, const T& b, float t);
    static T Add(const T& a, const T& b);
    static T Sub(const T& a, const T& b);
    static T Scale(const T& a, float s);
};

// A delayed call: no value, one call when it reaches its end.
struct CallCore : TweenCore {
    std::function<void()> call;
    void Apply(int, float eased) override {
        if (eased >= 1 && fireNow && call) call();
    }
};

struct SequenceCore : TweenCore {
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        float End() const { return tween ? start + tween->delay + tween->FullDuration() : start; }
    };
    std::vector<Item> items;
    float lastInsert = 0;  // start of the item added last, for Join
    float last = -1;       // timeline position applied last; -1 before the start of a cycle

    bool Add(float at, std::shared_ptr<TweenCore> tween);
    void AddCallback(float at, std::function<void()> callback);
    void ShiftAll(float by);
    bool Alive() const override;

protected:
    void Apply(int cycle, float eased) override;
    void Rewind() override;
    void OnKilled() override;
};

}  // namespace engine::detail
