/*
 * Runs tweens and sequences, and implements the handles that callers configure them through.
 * Advance spends the delay and passes an absolute time to Goto, which splits it into cycles,
 * applies the eased value of each and raises the callbacks. A sequence is itself a tween: its
 * Apply turns eased progress into a time on its own line and sends its children there with Goto.
 * Callbacks may kill the tween at nearly any step, so killed is tested again after them. Handles
 * hold weak references and do nothing once the core is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

TweenTarget::TweenTarget(const GameObject& object) : id(&object), life(object.LifeToken()) {}
TweenTarget::TweenTarget(const Component& component) : id(&component), life(component.LifeToken()) {}
// A transform takes the life token of its game object, while its own address serves as the id.
TweenTarget::TweenTarget(const Transform& transform)
    : id(&transform), life(transform.gameObject().LifeToken()) {}

namespace detail {

float TweenCore::EaseValue(float t) const {
    // A curve takes precedence over the named ease, and its result is used as it is, even outside
    // 0 to 1.
    if (curve) return curve->Evaluate(t);
    return EvaluateEase(ease, t, overshoot);
}

void TweenCore::ApplyCycle(int cycle, float local) {
    float t = duration > 0 ? local / duration : 1;
    // Time is flipped before easing, so the way back retraces the way out. With duration 2, cycle
    // 1 at local 0.5 gives t = 0.25, flipped to 0.75.
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
    Apply(cycle, EaseValue(t));
}

// Moves to an absolute time that spans all loops and leaves out the delay. fire allows callbacks;
// reverse matters just for a zero duration, where the times cannot show a direction. fireNow hands
// the flag on to SequenceCore::Apply.
void TweenCore::Goto(float to, bool fire, bool reverse) {
    // A destroyed target is never read or written again.
    if (killed || !target.Alive()) return;
    fireNow = fire;
    if (!started) {
        started = true;
        Startup();
        if (fire && onStart) onStart();
        if (killed) return;
    }
    const int cycles = Infinite() ? INT_MAX : std::max(loops, 1);
    const float full = FullDuration();
    to = std::max(to, 0.0f);
    if (!Infinite()) to = std::min(to, full);
    const bool back = duration > 0 ? to < position : reverse;

    if (back) {
        complete = false;
        // With duration 2, going back to 3 lands in cycle 1 at local time 1. Cycles crossed on the
        // way back raise no step callback, just one onUpdate.
        int cycle = duration > 0 ? static_cast<int>(std::floor(to / duration)) : 0;
        cycle = std::clamp(cycle, 0, cycles - 1);
        completedLoops = cycle;
        if (duration > 0)
            ApplyCycle(cycle, to - static_cast<float>(cycle) * duration);
        else
            Apply(0, EaseValue(0));
        position = to;
        if (fire && onUpdate) onUpdate();
        return;
    }

    // Whole cycles that pass inside one step are skipped without their callbacks (an even number, so a
    // yoyo keeps its direction).
    if (duration > 0) {
        // Example with duration 1 and endless loops, from 0 to 10.5: ahead is 8, so cycles 8 and 9
        // still run with callbacks and the step lands in cycle 10 at 0.5. room stops the skip
        // short of the last cycle. The sums use long long because cycles can be INT_MAX.
        long long ahead = static_cast<long long>(std::floor(to / duration)) - completedLoops - 2;
        long long room = static_cast<long long>(cycles) - 1 - completedLoops - 1;
        long long skip = std::min(ahead, room);
        skip -= skip % 2;
        if (skip > 0) completedLoops += static_cast<int>(skip);
    }
    while (true) {
        const bool lastCycle = completedLoops + 1 >= cycles;
        const float cycleEnd = static_cast<float>(completedLoops + 1) * duration;
        // A time exactly on a boundary finishes this cycle and enters the next at local 0. The
        // last cycle is left out, so it stays on its end value.
        if (!lastCycle && duration > 0 && to >= cycleEnd) {
            ApplyCycle(completedLoops, duration);
            position = cycleEnd;
            // Position and count are updated before the callback, so a handler that asks for them
            // sees this cycle as done.
            ++completedLoops;
            if (fire && onStepComplete) onStepComplete();
            if (killed) return;
            // Yoyo goes on from the end it has reached; the other loop types start the next cycle
            // from the beginning, which for a sequence means setting its children back.
            if (loopType != LoopType::Yoyo) Rewind();
            continue;
        }
        // The cap keeps rounding from pushing the last cycle past its end.
        float local = duration > 0 ? std::min(to - static_cast<float>(completedLoops) * duration, duration) : 0;
        ApplyCycle(completedLoops, local);
        position = to;
        if (fire && onUpdate) onUpdate();
        if (killed) return;
        if (lastCycle && to >= full && !Infinite()) {
            // The final cycle also raises onStepComplete, ahead of onComplete. The state is
            // already final when either one runs.
            complete = true;
            completedLoops = cycles;
            if (fire && onStepComplete) onStepComplete();
            if (killed) return;
            if (fire && onComplete) onComplete();
        }
        return;
    }
}

void TweenCore::Advance(float dt) {
    if (killed || complete || !playing) return;
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time left over after the delay is kept: with a delay of 1, 0.9 elapsed and a step of
        // 0.25, the tween starts at 0.15.
        dt = delayElapsed - delay;
        delayDone = true;
    }
    Goto(position + dt, true);
    if (complete && autoKill && !killed) KillNow(false);
}

void TweenCore::CompleteNow() {
    // Endless loops have no end to jump to, so the call does nothing for them.
    if (killed || complete || Infinite()) return;
    if (!Alive()) {
        KillNow(true);
        return;
    }
    delayDone = true;
    // This is an ordinary forward move, so cycles still ahead raise their step callbacks, apart
    // from those Goto skips.
    Goto(FullDuration(), true);
}

void TweenCore::KillNow(bool silent) {
    if (killed) return;
    // Set first, so a callback that kills the tween again returns at once. The callback is moved
    // to a local so that it can assign a new onKill while it runs.
    killed = true;
    OnKilled();
    if (!silent && onKill && Alive()) {
        auto callback = std::move(onKill);
        callback();
    }
}

bool SequenceCore::Add(float at, std::shared_ptr<TweenCore> tween) {
    if (started || killed) {
        Log::Error("Tween: a sequence cannot change once it has started");
        return false;
    }
    if (!tween || tween->killed) {
        Log::Error("Tween: cannot add a killed tween to a sequence");
        return false;
    }
    if (tween.get() == this || tween->nested || tween->started) {
        Log::Error("Tween: a tween that is already running or nested cannot join a sequence");
        return false;
    }
    if (tween->Infinite()) {
        Log::Warning("Tween: a tween with infinite loops plays once inside a sequence");
        tween->loops = 1;
    }
    // From here the sequence drives the child: handles ignore play, pause, kill, delay and loop
    // changes on a nested tween, which would upset the length counted below.
    tween->nested = true;
    tween->autoKill = false;
    items.push_back({at, std::move(tween), {}});
    // Join uses this start. AddCallback leaves it alone, so a Join after a callback still lines up
    // with the last tween added.
    lastInsert = at;
    duration = std::max(duration, items.back().End());
    return true;
}

void SequenceCore::AddCallback(float at, std::function<void()> callback) {
    if (started || killed) {
        Log::Error("Tween: a sequence cannot change once it has started");
        return;
    }
    at = std::max(at, 0.0f);
    items.push_back({at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
}

void SequenceCore::ShiftAll(float by) {
    for (auto& item : items) item.start += by;
    duration += by;
}

// The sequence's ease bends the time its children see. Items are visited in the order they were
// added, not by start time, and in the opposite order when going back.
void SequenceCore::Apply(int, float eased) {
    const float now = eased * duration;
    const bool fire = fireNow;
    if (now >= last) {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& item = items[i];
            if (!item.tween) {
                // The range excludes where the playhead was and includes where it lands, so a
                // callback at 3 fires on the step from 1 to 3 but not on the one from 3 to 4.
                if (item.start > last && item.start <= now && fire && item.callback) item.callback();
                continue;
            }
            TweenCore& child = *item.tween;
            float s = item.start + child.delay;
            if (now < s || child.complete) continue;
            // A child passed over in one step is still taken to its end, so its final value is
            // applied.
            child.Goto(std::min(now - s, child.FullDuration()), fire, false);
        }
    } else {
        // Going backward undoes later items first; when two children drive the same value, the
        // earlier one has the last word.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& item = items[i];
            if (!item.tween) {
                if (item.start < last && item.start >= now && fire && item.callback) item.callback();
                continue;
            }
            TweenCore& child = *item.tween;
            float s = item.start + child.delay;
            // Skips children that have not begun, whose end is still ahead of the playhead's new
            // place, or that are already back at their start. A completed child of zero length has
            // position 0 too, so complete is tested as well.
            if (!child.started || now >= item.End() || (child.position <= 0 && !child.complete)) continue;
            child.Goto(std::max(now - s, 0.0f), fire, true);
        }
    }
    last = now;
}

void SequenceCore::Rewind() {
    for (size_t i = items.size(); i-- > 0;) {
        TweenCore* child = items[i].tween.get();
        if (child && child->started) child->Goto(0, false, true);
    }
    // Lies below 0 so that callbacks at time 0 fire again in the next cycle.
    last = -1;
}

// One dead child target makes the whole sequence count as dead, and nested sequences apply the
// same test to their own children.
bool SequenceCore::Alive() const {
    if (!target.Alive()) return false;
    for (auto& item : items)
        if (item.tween && !item.tween->Alive()) return false;
    return true;
}

void SequenceCore::OnKilled() {
    for (auto& item : items)
        if (item.tween) item.tween->killed = true;
}

}  // namespace detail

template <class Self>
bool TweenControl<Self>::IsActive() const {
    auto c = core_.lock();
    return c && !c->killed;
}
template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    auto c = core_.lock();
    return c && !c->killed && c->playing && !c->complete;
}
template <class Self>
bool TweenControl<Self>::IsComplete() const {
    auto c = core_.lock();
    // Does not look at killed, so a finished tween still reports true while its core exists.
    return c && c->complete;
}
template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    auto c = core_.lock();
    return c ? (includeLoops ? c->FullDuration() : c->duration) : 0;
}
template <class Self>
float TweenControl<Self>::Elapsed(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return c->position;
    // On completion completedLoops equals the loop count, so it is capped one lower. With duration
    // 2 and 3 loops, the finished position 6 gives 6 - 2 * 2 = 2, not 0.
    return c->position - static_cast<float>(std::min(c->completedLoops, std::max(c->loops, 1) - 1)) * c->duration;
}
template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    auto c = core_.lock();
    return c ? c->completedLoops : 0;
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot) {
    if (auto c = core_.lock()) {
        c->ease = ease;
        c->overshoot = overshoot;
        // EaseValue prefers a curve, so an old one would hide the new ease.
        c->curve.reset();
    }
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetEase(const AnimationCurve& curve) {
    // The curve is copied, so later edits by the caller have no effect on the tween. An empty
    // curve drops back to the named ease.
    if (auto c = core_.lock()) c->curve = curve.empty() ? nullptr : std::make_shared<const AnimationCurve>(curve);
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    if (auto c = core_.lock(); c && !c->nested) c->delay = std::max(seconds, 0.0f);
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    if (auto c = core_.lock(); c && !c->started && !c->nested) {
        // Any negative count is stored as -1, and 0 becomes 1.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetUpdate(bool ignoreTimeScale) {
    if (auto c = core_.lock()) c->ignoreTimeScale = ignoreTimeScale;
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetTarget(const TweenTarget& target) {
    if (auto c = core_.lock()) c->target = target;
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
    if (auto c = core_.lock(); c && !c->started) c->relative = relative;
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
    if (auto c = core_.lock(); c && !c->nested) c->autoKill = autoKill;
    return self();
}
template <class Self>
Self& TweenControl<Self>::OnStart(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onStart = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onUpdate = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControl<Self>::OnStepComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onStepComplete = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControl<Self>::OnKill(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenControl<Self>::Play() {
    // Nested tweens are left out because their sequence moves them with Goto, which does not look
    // at playing.
    if (auto c = core_.lock(); c && !c->nested) c->playing = true;
}
template <class Self>
void TweenControl<Self>::Pause() {
    if (auto c = core_.lock(); c && !c->nested) c->playing = false;
}
template <class Self>
void TweenControl<Self>::Complete() {
    // The lock keeps the core alive through the callbacks raised below, even if its owner lets go
    // of it meanwhile.
    auto c = core_.lock();
    if (!c || c->nested || c->killed) return;
    c->CompleteNow();
    if (c->complete && c->autoKill) c->KillNow(false);
}
template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->nested || c->killed) return;
    if (complete) c->CompleteNow();
    // Kills whether or not autoKill is set. If a callback during completion already did so,
    // KillNow returns at once.
    c->KillNow(false);
}

// The member bodies live in this source file, so other files can link against just the types
// instantiated here.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

namespace {
// hold keeps the core alive for as long as the caller uses the raw pointer. The cast relies on the
// weak pointer coming from a Sequence.
detail::SequenceCore* SequenceOf(const std::weak_ptr<detail::TweenCore>& weak, std::shared_ptr<detail::TweenCore>& hold) {
    hold = weak.lock();
    return hold ? static_cast<detail::SequenceCore*>(hold.get()) : nullptr;
}
}  // namespace

// Starts the tween at the current end. Appending a 2 second tween, joining a 3 second one and
// appending a third puts them at 0, 0 and 3.
Sequence& Sequence::Append(const Tween& tween) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold)) s->Add(s->duration, tween.core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold)) s->Add(s->lastInsert, tween.core());
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold)) s->Add(std::max(atTime, 0.0f), tween.core());
    return *this;
}
Sequence& Sequence::Prepend(const Tween& tween) {
    std::shared_ptr<detail::TweenCore> hold;
    auto* s = SequenceOf(core_, hold);
    auto child = tween.core();
    if (!s || !child) return *this;
    // Checked before shifting, so a refused child does not move the items already there.
    if (s->started || child->nested || child->started || child->killed || child.get() == s) {
        s->Add(0, child);  // reports why it cannot
        return *this;
    }
    // Add cuts an endless child to one loop, so room is made for a single duration in that case.
    s->ShiftAll(child->delay + (child->Infinite() ? child->duration : child->FullDuration()));
    s->Add(0, child);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    std::shared_ptr<detail::TweenCore> hold;
    // Just the end moves: the next Append starts later, while Join still uses the start of the
    // last tween.
    if (auto* s = SequenceOf(core_, hold); s && !s->started) s->duration += std::max(seconds, 0.0f);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold); s && !s->started) s->ShiftAll(std::max(seconds, 0.0f));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold)) s->AddCallback(s->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    std::shared_ptr<detail::TweenCore> hold;
    // Placed at 0 without shifting the other items.
    if (auto* s = SequenceOf(core_, hold)) s->AddCallback(0, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    std::shared_ptr<detail::TweenCore> hold;
    if (auto* s = SequenceOf(core_, hold)) s->AddCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace engine
