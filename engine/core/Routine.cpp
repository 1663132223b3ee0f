/*
 * Drives coroutines from a per-frame Tick. Each entry keeps the root coroutine and the innermost
 * one now running; an awaitable writes its wait into the promise of the coroutine that suspends,
 * and Tick reads it there to decide when to call Advance. Stopping only clears a shared flag, and
 * the next Tick destroys the frame. Routines started during a Tick are parked in added_ and join
 * the main list at its end.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The deadline is fixed at suspension: waiting 0.5 at time 2.0 ends on the first Tick at or after
// 2.5.
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::ScaledSeconds, World::Current().time() + seconds, {}, {}};
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealSeconds, World::Current().unscaledTime() + seconds, {}, {}};
}

void RoutineHandle::Stop() {
    if (running_) *running_ = false;
}

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            // Only the root is destroyed: a nested coroutine belongs to the Routine object being
            // awaited, not to the entry.
            if (e.root) e.root.destroy();
            if (e.running) *e.running = false;
        }
        list->clear();
    }
}

// Rebuilding the typed handle from an address is valid only because the handles kept in entries
// belong to Routine promises.
RoutineWait& RoutineRunner::WaitOf(std::coroutine_handle<> h) {
    return Routine::Handle::from_address(h.address()).promise().wait;
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    Entry e;
    e.root = routine.Release();
    if (!e.root) return {};
    e.current = e.root;
    e.owner = Ref<Component>(owner);
    e.owned = owner != nullptr;
    e.running = std::make_shared<bool>(true);
    RoutineHandle handle(e.running);
    // The routine runs at once up to its first wait, like any call.
    if (!Advance(e)) {
        e.root.destroy();
        *e.running = false;
        // The routine ended before its first wait, so it never enters a list and the handle
        // already reports not running.
        return handle;
    }
    (ticking_ ? added_ : entries_).push_back(std::move(e));
    return handle;
}

// Marks the entries only; destroying a frame here could hit a routine that is calling this very
// method.
void RoutineRunner::StopAll(const Component* owner) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.owned && e.owner.Get() == owner && e.running) *e.running = false;
}

// Resumes the innermost routine and follows nested routines down and back up; false once the root
// routine has ended.
bool RoutineRunner::Advance(Entry& e) {
    while (true) {
        auto h = Routine::Handle::from_address(e.current.address());
        // Clears the previous wait, so a parent coming back from a child is not sent into the
        // finished child again.
        h.promise().wait = {};
        h.resume();
        // An error in a nested routine ends the whole entry; its parent is not resumed.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("Routine failed: {}", ex.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error");
            }
            return false;
        }
        if (h.done()) {
            if (e.current == e.root) return false;
            // A nested routine ended: go back up and carry on with its parent at once.
            e.current = h.promise().parent;
            continue;
        }
        auto& wait = h.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child) {
            e.current = wait.child;
            continue;  // start the child now
        }
        return true;
    }
}

void RoutineRunner::Tick() {
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        bool keep = *e.running;
        if (keep && e.owned) {
            Component* owner = e.owner.Get();
            // A deactivated owner ends the routine for good; it is not paused.
            keep = owner && owner->gameObject().activeInHierarchy();
        }
        if (keep) {
            auto& wait = WaitOf(e.current);
            bool ready = false;
            switch (wait.kind) {
                case RoutineWait::Kind::NextFrame: ready = true; break;
                case RoutineWait::Kind::ScaledSeconds: ready = world_.time() >= wait.until - 1e-6f; break;
                case RoutineWait::Kind::RealSeconds: ready = world_.unscaledTime() >= wait.until - 1e-6f; break;
                case RoutineWait::Kind::Condition: ready = !wait.ready || wait.ready(); break;
                case RoutineWait::Kind::Child: ready = true; break;
            }
            // The flag is read again because the routine may have been stopped while it ran.
            if (ready) keep = Advance(entries_[i]) && *entries_[i].running;
        }
        if (!keep) {
            Entry& dead = entries_[i];
            *dead.running = false;
            if (dead.root) dead.root.destroy();
            dead.root = {};
        }
    }
    // Erasing waits until the loop is over, so the indices stay valid.
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    ticking_ = false;
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace engine
