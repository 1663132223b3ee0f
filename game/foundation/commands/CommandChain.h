#pragma once

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Command.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace game {

// What one chain is: its signal kind and its command types in running order.
struct CommandChainDefinition {
    struct Step {
        std::string name;
        std::function<std::unique_ptr<ICommand>(engine::di::Container&, const engine::di::ExtraArgs&)> make;
    };
    // One delivered signal: the object the commands receive (kept alive for the whole firing) and the
    // extra arguments that offer it under its kind and its interfaces.
    struct Delivery {
        std::shared_ptr<void> signal;
        engine::di::ExtraArgs extras;
    };
    std::string signalName;
    std::vector<Step> steps;
    std::function<engine::Connection(engine::di::SignalBus&, std::function<void(Delivery)>)> subscribe;
};

class Sequencer;

// Every chain bound into a container, in binding order: what the container's modules wired together,
// readable without firing anything.
struct BoundCommandChains {
    std::vector<std::shared_ptr<const CommandChainDefinition>> chains;
    static BoundCommandChains& Of(engine::di::Container& container);
};

// One per bound chain, made eagerly when the container starts; subscribed while it lives. It keeps the
// firings that are still held by a locked or waiting step.
class SignalCommandWrapper : public engine::di::IDisposable {
public:
    SignalCommandWrapper(engine::di::Container& container, engine::di::SignalBus& signalBus,
                         std::shared_ptr<const CommandChainDefinition> chain);
    ~SignalCommandWrapper() override;
    void Dispose() override;
    const CommandChainDefinition& chain() const { return *chain_; }
    size_t RunningFirings() const { return running_.size(); }

private:
    engine::di::Container& container_;
    std::shared_ptr<const CommandChainDefinition> chain_;
    engine::Connection subscription_;
    std::set<std::shared_ptr<Sequencer>> running_;
    std::vector<std::shared_ptr<Sequencer>> finished_;  // held firings that ended, freed at the next firing
};

// One firing of a chain: fresh command instances, made through the container with the signal as an
// extra argument, run strictly one after another.
class Sequencer : public std::enable_shared_from_this<Sequencer> {
public:
    Sequencer(engine::di::Container& container, std::shared_ptr<const CommandChainDefinition> chain,
              CommandChainDefinition::Delivery delivery, std::function<void(Sequencer&)> onSuspended,
              std::function<void(Sequencer&)> onEnded);
    void Execute();
    bool ended() const { return ended_; }

private:
    void RunFrom(size_t index);
    // Handles the end of step index; true when the chain goes on.
    bool Finished(size_t index, std::exception_ptr error);
    void End();
    void ReportError(std::exception_ptr error);

    engine::di::Container& container_;
    std::shared_ptr<const CommandChainDefinition> chain_;
    CommandChainDefinition::Delivery delivery_;
    std::function<void(Sequencer&)> onSuspended_;
    std::function<void(Sequencer&)> onEnded_;
    std::vector<std::unique_ptr<ICommand>> commands_;  // kept for the whole firing
    size_t index_ = 0;
    bool ended_ = false;
    bool suspended_ = false;
};

namespace detail {

template <class Tuple>
struct OfferInterfaces;
template <class... I>
struct OfferInterfaces<std::tuple<I...>> {
    template <class S>
    static void To(engine::di::ExtraArgs& extras, S& signal) {
        (extras.Add(static_cast<I&>(signal)), ...);
    }
};

}  // namespace detail

// `BindSignalToCommand<LevelCompleted>(container).To<SaveCommand>().To<ShowWindowCommand>();`
// Each To appends a step to the same chain: one wrapper per chain, whatever the number of steps.
template <class S>
class CommandChainBinder {
public:
    explicit CommandChainBinder(std::shared_ptr<CommandChainDefinition> chain) : chain_(std::move(chain)) {}

    template <class C>
    CommandChainBinder& To() {
        static_assert(std::is_base_of_v<ICommand, C>, "a chain step is a Command or a LockableCommand");
        chain_->steps.push_back({engine::di::TypeName<C>(),
                                [](engine::di::Container& c, const engine::di::ExtraArgs& extras) -> std::unique_ptr<ICommand> {
                                    return c.Instantiate<C>(extras);
                                }});
        return *this;
    }

private:
    std::shared_ptr<CommandChainDefinition> chain_;
};

template <class S>
CommandChainBinder<S> BindSignalToCommand(engine::di::Container& container) {
    auto chain = std::make_shared<CommandChainDefinition>();
    chain->signalName = engine::di::TypeName<S>();
    chain->subscribe = [](engine::di::SignalBus& bus, std::function<void(CommandChainDefinition::Delivery)> handler) {
        return bus.Subscribe<S>([handler = std::move(handler)](S& fired) {
            CommandChainDefinition::Delivery d;
            // A copy lives as long as the firing, so a step that runs after a lock still reads a valid
            // signal even though the firing call has long returned.
            S* signal = &fired;
            if constexpr (std::is_copy_constructible_v<S> && !std::is_abstract_v<S>) {
                auto copy = std::make_shared<S>(fired);
                signal = copy.get();
                d.signal = copy;
            }
            d.extras.Add(*signal);
            if constexpr (engine::di::SignalWithInterfaces<S>)
                detail::OfferInterfaces<typename S::Interfaces>::To(d.extras, *signal);
            handler(std::move(d));
        });
    };
    std::shared_ptr<const CommandChainDefinition> shared = chain;
    BoundCommandChains::Of(container).chains.push_back(shared);
    container.Bind<SignalCommandWrapper>()
        .FromMethod([shared](engine::di::Container& c) {
            return std::make_shared<SignalCommandWrapper>(c, c.Resolve<engine::di::SignalBus>(), shared);
        })
        .AsCached()
        .NonLazy();
    return CommandChainBinder<S>(std::move(chain));
}

}  // namespace game
