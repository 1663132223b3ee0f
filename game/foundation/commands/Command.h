#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

#include <exception>
#include <functional>

namespace game {

// One step of a command chain. Run calls done once the step has completed: before Run returns for a
// step that neither locks nor waits, later otherwise. An error of the synchronous part is thrown from
// Run; an error of a later part reaches done.
class ICommand {
public:
    using Done = std::function<void(std::exception_ptr error)>;
    virtual ~ICommand() = default;
    virtual bool IsCanceled() const = 0;
    virtual bool ShowCancelLog() const = 0;
    virtual void Run(Done done) = 0;
};

// An asynchronous step: Execute is a routine (`co_await engine::WaitForSeconds{2.25f}` and the like)
// that runs on the world's routine host; the chain goes on when it ends.
class Command : public ICommand {
public:
    bool IsCanceled() const override { return isCanceled_; }
    bool ShowCancelLog() const override { return showCancelLog_; }
    // Stops the rest of the chain once this step ends; with showLog a warning names the skipped steps.
    void Cancel(bool showLog) {
        showCancelLog_ = showLog;
        isCanceled_ = true;
    }
    virtual engine::Routine Execute() = 0;
    void Run(Done done) override;

private:
    bool isCanceled_ = false;
    bool showCancelLog_ = false;
};

// A synchronous step that may hold the chain: Lock() inside Execute() holds it until Unlock(), and the
// rest of the chain then runs inside the Unlock() call. Unlocking is one-shot: once unlocked (even
// before Execute returned, or without a lock), the command cannot hold the chain again.
class LockableCommand : public ICommand {
public:
    bool IsCanceled() const override { return isCanceled_; }
    bool ShowCancelLog() const override { return showCancelLog_; }
    void Cancel(bool showLog) {
        showCancelLog_ = showLog;
        isCanceled_ = true;
    }
    void Lock() { locked_ = true; }
    void Unlock();
    bool locked() const { return locked_; }

    virtual void Execute() = 0;
    void Run(Done done) override;

private:
    bool isCanceled_ = false;
    bool showCancelLog_ = false;
    bool locked_ = false;
    bool completed_ = false;
    Done continuation_;
};

}  // namespace game
