#include "game/foundation/commands/Command.h"

#include "engine/core/World.h"

#include <memory>
#include <stdexcept>

namespace game {

namespace {

struct AsyncState {
    ICommand::Done done;
    bool finished = false;
};

// Reports the end of an asynchronous step. When the step's routine fails, the routine host logs it and
// drops the whole routine; this frame's locals then unwind and tell the chain about the error.
struct Sentinel {
    std::shared_ptr<AsyncState> state;
    engine::Routine::Handle inner;
    ~Sentinel() {
        if (state->finished) return;
        std::exception_ptr error = inner ? inner.promise().error : nullptr;
        // Without an error the host itself is going away (the world ends): nothing to report.
        if (!error) return;
        state->finished = true;
        auto done = std::move(state->done);
        if (done) done(error);
    }
};

engine::Routine Drive(engine::Routine::Handle handle, std::shared_ptr<AsyncState> state) {
    engine::Routine owned(handle);
    Sentinel sentinel{state, handle};
    co_await owned;
    if (handle.promise().error) co_return;  // the sentinel reports it
    state->finished = true;
    auto done = std::move(state->done);
    if (done) done(nullptr);
}

}  // namespace

void Command::Run(Done done) {
    engine::Routine routine = Execute();
    auto handle = routine.Release();
    if (!handle) {
        done(nullptr);
        return;
    }
    auto state = std::make_shared<AsyncState>();
    state->done = std::move(done);
    engine::World::Current().routines().Start(Drive(handle, state));
}

void LockableCommand::Unlock() {
    if (completed_) return;
    completed_ = true;
    if (continuation_) {
        auto next = std::move(continuation_);
        continuation_ = {};
        next(nullptr);
    }
}

void LockableCommand::Run(Done done) {
    Execute();
    if (locked_ && !completed_) {
        continuation_ = std::move(done);
        return;
    }
    completed_ = true;
    done(nullptr);
}

}  // namespace game
