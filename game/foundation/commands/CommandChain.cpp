/*
 * Runs a chain's steps one after another for each delivered signal. The wrapper subscribes through
 * the chain definition and makes one Sequencer per delivery, which loops while steps complete
 * inside Run and leaves the loop when one holds. That step's done callback later re-enters the
 * loop at the next index. A held firing is owned by the wrapper's running_ set until it ends, then
 * parked in finished_. An error or a cancelled step ends the firing early.
 */
#include "game/foundation/commands/CommandChain.h"

#include "engine/core/Log.h"

namespace game {

// The first call binds an empty list, so later calls for the container append to the same one.
BoundCommandChains& BoundCommandChains::Of(engine::di::Container& container) {
    if (auto* bound = container.TryResolve<BoundCommandChains>()) return *bound;
    auto bound = std::make_shared<BoundCommandChains>();
    container.BindInstance(bound);
    return *bound;
}

SignalCommandWrapper::SignalCommandWrapper(engine::di::Container& container, engine::di::SignalBus& signalBus,
                                           std::shared_ptr<const CommandChainDefinition> chain)
    : container_(container), chain_(std::move(chain)) {
    subscription_ = chain_->subscribe(signalBus, [this](CommandChainDefinition::Delivery delivery) {
        finished_.clear();
        // Until a step holds, only pointers on the stack own the firing, so a chain that runs
        // straight through is freed on return.
        auto sequencer = std::make_shared<Sequencer>(
            container_, chain_, std::move(delivery),
            [this](Sequencer& s) { running_.insert(s.shared_from_this()); },
            [this](Sequencer& s) {
                // Whoever unlocked the last step may still be inside it: release the firing later.
                auto self = s.shared_from_this();
                running_.erase(self);
                finished_.push_back(std::move(self));
            });
        sequencer->Execute();
    });
}

SignalCommandWrapper::~SignalCommandWrapper() { Dispose(); }

// Disconnecting comes first so that no new delivery refills the sets. A done that arrives after
// its held firing was destroyed finds the weak pointer expired and does nothing.
void SignalCommandWrapper::Dispose() {
    subscription_.Disconnect();
    running_.clear();
    finished_.clear();
}

Sequencer::Sequencer(engine::di::Container& container, std::shared_ptr<const CommandChainDefinition> chain,
                     CommandChainDefinition::Delivery delivery, std::function<void(Sequencer&)> onSuspended,
                     std::function<void(Sequencer&)> onEnded)
    : container_(container),
      chain_(std::move(chain)),
      delivery_(std::move(delivery)),
      onSuspended_(std::move(onSuspended)),
      onEnded_(std::move(onEnded)) {}

void Sequencer::Execute() {
    if (chain_->steps.empty()) {
        ended_ = true;
        return;
    }
    RunFrom(0);
}

void Sequencer::RunFrom(size_t index) {
    // Keeps this object alive even if a step makes the wrapper drop it.
    auto self = shared_from_this();
    while (index < chain_->steps.size()) {
        index_ = index;
        struct StepState {
            bool returned = false;
            bool completedInline = false;
            std::exception_ptr error;
        };
        auto step = std::make_shared<StepState>();
        // The callback must not own the Sequencer: a locked command stores it, and the Sequencer
        // owns the command, so a strong pointer would form a cycle.
        std::weak_ptr<Sequencer> weak = self;
        try {
            // One command is pushed per step, so commands_[i] belongs to step i; Finished relies
            // on that.
            commands_.push_back(chain_->steps[index].make(container_, delivery_.extras));
            commands_.back()->Run([weak, index, step](std::exception_ptr error) {
                // A done that comes while Run is still on the stack only records its result. The
                // loop then moves on, so synchronous steps don't nest calls.
                if (!step->returned) {
                    step->completedInline = true;
                    step->error = error;
                    return;
                }
                // Unlocked (or its routine ended) later: go on from here, inside this call.
                auto s = weak.lock();
                // Drops a done for a step that is no longer current, such as a repeated one from
                // step 1 while step 2 is held.
                if (!s || s->ended_ || s->index_ != index) return;
                if (s->Finished(index, error)) s->RunFrom(index + 1);
            });
        } catch (...) {
            // Set here too, so that a done arriving after the throw takes the late path, where
            // ended_ stops it.
            step->returned = true;
            Finished(index, std::current_exception());
            return;
        }
        step->returned = true;
        if (!step->completedInline) {
            // Reported once per firing, however many of its steps hold.
            if (!suspended_) {
                suspended_ = true;
                if (onSuspended_) onSuspended_(*this);
            }
            return;
        }
        if (!Finished(index, step->error)) return;
        ++index;
    }
    End();
}

// The error is checked first: if making the command threw, commands_ has no entry for this index.
bool Sequencer::Finished(size_t index, std::exception_ptr error) {
    if (error) {
        ReportError(error);
        End();
        return false;
    }
    ICommand* current = commands_.size() > index ? commands_[index].get() : nullptr;
    if (current && current->IsCanceled()) {
        if (current->ShowCancelLog()) {
            std::string skipped;
            // With steps A, B and C, cancelling A lists B and C.
            for (size_t i = index + 1; i < chain_->steps.size(); ++i) {
                if (!skipped.empty()) skipped += "\n";
                skipped += chain_->steps[i].name;
            }
            engine::Log::Warning("Command: {0} was canceled. Commands:\n{1}\nwere skipped", chain_->steps[index].name,
                                 skipped);
        }
        End();
        return false;
    }
    if (index + 1 >= chain_->steps.size()) {
        End();
        return false;
    }
    return true;
}

void Sequencer::ReportError(std::exception_ptr error) {
    engine::Log::Error("Error occurred while processing command for signal: {0}. See next log for more details",
                       chain_->signalName);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    } catch (...) {
        engine::Log::Error("Unknown error in a command of {}", chain_->signalName);
    }
}

void Sequencer::End() {
    if (ended_) return;
    ended_ = true;
    // The last step may still be on the stack (its Unlock called us): keep it until we unwind.
    auto self = shared_from_this();
    // A firing that never held was never put in running_, so its end is not reported.
    if (suspended_ && onEnded_) onEnded_(*this);
}

}  // namespace game
