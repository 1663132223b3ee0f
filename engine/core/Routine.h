#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Component;
class World;

// What a suspended routine waits for; the runner polls it once per frame in the Routines phase.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Condition, Child } kind = Kind::NextFrame;
    float until = 0;                 // scaled or real time at which the wait ends
    std::function<bool()> ready;     // Condition
    std::coroutine_handle<> child;   // Child: a nested routine run to completion first
};

// A resumable routine: a C++20 coroutine that co_awaits the waits below. It starts running at once
// when handed to a host and runs until its first suspension.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        handle_.promise().parent = awaiting;
        awaiting.promise().wait = {RoutineWait::Kind::Child, 0, {}, handle_};
    }
    void await_resume() {}

private:
    Handle handle_;
};

// Awaitables for use inside a Routine.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, {}}; }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {RoutineWait::Kind::Condition, 0, condition, {}}; }
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil{[c = std::move(condition)] { return !c(); }};
}

// A value that arrives later (an advert result, a scene load): a routine co_awaits it.
template <class T>
class Future {
public:
    Future() : state_(std::make_shared<State>()) {}
    void Set(T value) {
        if (!state_->value) state_->value = std::move(value);
    }
    bool ready() const { return state_->value.has_value(); }
    const T& value() const { return *state_->value; }

    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle h) const {
        auto s = state_;
        h.promise().wait = {RoutineWait::Kind::Condition, 0, [s] { return s->value.has_value(); }, {}};
    }
    T await_resume() const { return *state_->value; }

private:
    struct State {
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

// A handle to a running routine, to stop it or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool running() const { return running_ && *running_; }
    void Stop();

private:
    std::shared_ptr<bool> running_;
};

// Hosts routines: each has an optional owner component and stops when that owner is destroyed or its
// object is deactivated. Routines without an owner run until they end.
class RoutineRunner {
public:
    explicit RoutineRunner(World& world) : world_(world) {}
    ~RoutineRunner();
    void Clear();  // ends every routine now
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    void StopAll(const Component* owner);
    void Tick();  // resumes every routine whose wait is over
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle root;
        std::coroutine_handle<> current;  // the innermost running routine
        Ref<Component> owner;
        bool owned = false;
        std::shared_ptr<bool> running;
    };
    bool Advance(Entry& e);  // false when the routine has ended
    static RoutineWait& WaitOf(std::coroutine_handle<> h);
    World& world_;
    std::vector<Entry> entries_;
    bool ticking_ = false;
    std::vector<Entry> added_;
};

}  // namespace engine
