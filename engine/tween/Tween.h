#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
struct TweenCore;
}

enum class LoopType {
    Restart,      // every cycle starts over from the start value
    Yoyo,         // every second cycle plays backwards
    Incremental,  // every cycle continues from where the last one ended (sequences restart instead)
};

// What a tween animates, for kill-by-target and for lifetime: an engine object (its life token ends
// the tween silently when the object is destroyed) or a plain pointer used only as an id.
struct TweenTarget {
    const void* id = nullptr;
    std::shared_ptr<ObjectLife> life;  // null for plain ids: always alive

    TweenTarget() = default;
    TweenTarget(const GameObject& object);
    TweenTarget(const Component& component);
    // A transform lives as long as its object; it is its own id, as tweens of a transform are killed
    // through the transform.
    TweenTarget(const Transform& transform);
    explicit TweenTarget(const void* plainId) : id(plainId) {}

    bool Alive() const { return !life || life->alive; }
    bool empty() const { return id == nullptr; }
};

// Shared controls of tweens and sequences. Handles are weak: once a tween is killed (or its world is
// gone) every call is a no-op and the queries say inactive. Configure a tween before adding it to a
// sequence; a nested tween is driven by its sequence and ignores play, pause, complete and kill.
template <class Self>
class TweenControl {
public:
    bool IsActive() const;    // exists and not killed
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;
    // Seconds of one cycle, or of every cycle when includeLoops (infinite loops: one cycle).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;  // delay excluded
    int CompletedLoops() const;

    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(float seconds);
    // loops < 0 repeats for ever; 0 and 1 both mean one cycle.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: counts real time, so a time scale of 0 does not stop it.
    Self& SetUpdate(bool ignoreTimeScale);
    Self& SetTarget(const TweenTarget& target);
    // End values become offsets from the start values read when the tween starts.
    Self& SetRelative(bool relative = true);
    // false keeps a completed tween alive until it is killed.
    Self& SetAutoKill(bool autoKill);
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    // Jumps to the end and runs the completion (not for infinite loops, which are only killed).
    void Complete();
    void Kill(bool complete = false);

    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::weak_ptr<detail::TweenCore> core_;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
};

// A timeline of tweens, intervals and callbacks, played as one tween with one ease over the whole
// timeline (Linear unless set). Times are seconds from the start of the sequence.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
    operator Tween() const { return Tween(core_); }

    Sequence& Append(const Tween& tween);
    // Alongside the tween added last (at its start).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    // At the start, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

}  // namespace engine
