/*
 * Pins down how commands bound to a signal run: in binding order, inside the firing, each chain
 * separate from the others. Small commands write their letter and the signal's id into a shared
 * Trace, so the expected vectors read as a timeline. Other commands cancel, lock, throw or wait,
 * to show what stops a chain and what merely holds it. The chains are bound first, then the
 * container is started, and only then are signals fired.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/SignalWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::di::Container;
using engine::di::SignalBus;
using game::BindSignalToCommand;

// Held commands are plain pointers; the tests use them only to unlock a chain that is still
// waiting on them.
struct Trace {
    std::vector<std::string> steps;
    std::vector<game::LockableCommand*> held;
};

struct IChainEnding {
    virtual ~IChainEnding() = default;
};
struct Go {
    int id = 0;
};
// The Interfaces list names the further signal types under which a SignalWrapper step also fires
// this one.
struct ChainRestarting : IChainEnding {
    using Interfaces = std::tuple<IChainEnding>;
};

// Steps record themselves (and the id of the signal they were given) into the shared trace.
template <char Name>
struct Step : game::LockableCommand {
    template <class R>
    static void Reflect(R& r) {
        // The trace comes from the container, while the signal is the one whose firing started the
        // chain.
        r.Inject(&Step::trace).Inject(&Step::signal);
    }
    // A step given no signal records -1; with Go{7} the letter A gives "A7".
    void Execute() override { trace->steps.push_back(std::string(1, Name) + std::to_string(signal ? signal->id : -1)); }
    Trace* trace = nullptr;
    Go* signal = nullptr;
};
using A = Step<'A'>;
// These are classes of their own and not aliases like A, because the cancel warning prints the
// class names.
struct C : Step<'C'> {};
struct D : Step<'D'> {};

// Derives from A, so it records an "A" entry of its own before it cancels.
struct CancelsWithLog : A {
    void Execute() override {
        A::Execute();
        Cancel(true);
    }
};
struct CancelsQuietly : A {
    void Execute() override { Cancel(false); }
};
// Records first, then locks and hands itself to the test, which decides when the chain goes on.
struct Locks : A {
    void Execute() override {
        A::Execute();
        Lock();
        trace->held.push_back(this);
    }
};
struct LocksAndUnlocksAtOnce : A {
    void Execute() override {
        Lock();
        Unlock();
        Lock();  // unlocking is one-shot: this cannot hold the chain any more
    }
};
struct Throws : A {
    void Execute() override { throw std::runtime_error("boom"); }
};
struct Waits : game::Command {
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Waits::trace);
    }
    engine::Routine Execute() override {
        trace->steps.push_back("wait");
        co_await engine::WaitForSeconds{0.05f};
        trace->steps.push_back("waited");
    }
    Trace* trace = nullptr;
};
// Throws only after it has been resumed, so the error appears during a world step and not inside
// Fire.
struct FailsLater : game::Command {
    engine::Routine Execute() override {
        co_await engine::NextFrame{};
        throw std::runtime_error("late");
    }
};
struct OnEnding : game::LockableCommand {
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&OnEnding::trace).Inject(&OnEnding::signal);
    }
    void Execute() override { trace->steps.push_back(signal ? "ending" : "ending without signal"); }
    Trace* trace = nullptr;
    IChainEnding* signal = nullptr;
};
struct OnRestarting : game::LockableCommand {
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&OnRestarting::trace);
    }
    void Execute() override { trace->steps.push_back("restarting"); }
    Trace* trace = nullptr;
};

class CommandChainOrderTest : public ::testing::Test {
protected:
    // The bus reference is declared after the container because it is taken from it. One bound
    // Trace is shared by all commands, and the interface is declared as a signal too, since a
    // chain is bound to it.
    CommandChainOrderTest() : bus(engine::di::InstallSignalBus(container)) {
        container.BindInstance(trace);
        bus.DeclareSignal<Go>();
        bus.DeclareSignal<ChainRestarting>();
        bus.DeclareSignal<IChainEnding>();
    }
    void Fire(int id) { bus.Fire(Go{id}); }

    engine::World world;
    Trace trace;
    Container container{&world};
    SignalBus& bus;
};

TEST_F(CommandChainOrderTest, StepsRunInBindingOrderInsideTheFiringWithTheFiredSignal) {
    BindSignalToCommand<Go>(container).To<A>().To<C>().To<D>();
    // Fire returns after both chains have finished, so the last "D7" is already in the trace.
    BindSignalToCommand<Go>(container).To<D>();  // a second chain starts after the first, same firing
    container.Start();
    Fire(7);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A7", "C7", "D7", "D7"}));
}

TEST_F(CommandChainOrderTest, CancellingStopsTheChainAndWarnsOnceNamingTheSkippedSteps) {
    BindSignalToCommand<Go>(container).To<A>().To<CancelsWithLog>().To<C>().To<D>();
    BindSignalToCommand<Go>(container).To<CancelsQuietly>().To<C>();
    container.Start();
    LogCapture log;
    Fire(1);
    // The first chain gives "A1" from A and "A1" from the cancelling step. The quiet one records
    // nothing, and nothing after either of them runs.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A1", "A1"}));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Lines().front().text, "Command: CancelsWithLog was canceled. Commands:\nC\nD\nwere skipped");
}

TEST_F(CommandChainOrderTest, ALockHoldsTheChainUntilUnlockWhichRunsTheRestInsideIt) {
    BindSignalToCommand<Go>(container).To<A>().To<Locks>().To<C>();
    container.Start();
    Fire(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A1", "A1"}));
    // Each firing creates its own commands, so this run adds "A2" twice and then holds at its own
    // lock.
    Fire(2);  // a second, independent run while the first is held
    EXPECT_EQ(trace.steps.size(), 4u);
    ASSERT_EQ(trace.held.size(), 2u);

    // The rest of the chain runs inside Unlock and still has the signal of its own run, hence "C1"
    // although Go{2} was fired later.
    trace.held[0]->Unlock();
    EXPECT_EQ(trace.steps.back(), "C1");
    trace.held[1]->Unlock();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A1", "A1", "A2", "A2", "C1", "C2"}));
}

TEST_F(CommandChainOrderTest, UnlockingInsideExecuteDoesNotHoldTheChain) {
    BindSignalToCommand<Go>(container).To<LocksAndUnlocksAtOnce>().To<C>();
    container.Start();
    Fire(3);
    // The locking step records nothing itself, so "C3" alone shows that the chain went on within
    // the firing.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"C3"}));
}

TEST_F(CommandChainOrderTest, AnErrorEndsOnlyItsOwnRunAndTheNextFiringStartsOver) {
    BindSignalToCommand<Go>(container).To<A>().To<Throws>().To<C>();
    BindSignalToCommand<Go>(container).To<D>();
    container.Start();
    LogCapture log;
    // The exception stays inside the chain: the code that fires does not see it, and the second
    // chain still runs.
    EXPECT_NO_THROW(Fire(1));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A1", "D1"}));
    // One failure gives two lines, first the signal's name and then the exception's text.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Lines()[0].text, "Error occurred while processing command for signal: Go. See next log for more details");
    EXPECT_EQ(log.Lines()[1].text, "boom");
    Fire(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A1", "D1", "A2", "D2"}));
}

TEST_F(CommandChainOrderTest, AnAsynchronousStepHoldsTheChainUntilItsRoutineEnds) {
    BindSignalToCommand<Go>(container).To<Waits>().To<C>();
    container.Start();
    Fire(4);
    // The part before the first co_await runs inside Fire; the rest waits for world steps.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"wait"}));
    // Five steps of 0.02 s make 0.1 s, well past the 0.05 s wait.
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"wait", "waited", "C4"}));
}

TEST_F(CommandChainOrderTest, AnErrorInTheWaitingPartOfAStepEndsThatRunWithTheChainsErrorLines) {
    BindSignalToCommand<Go>(container).To<FailsLater>().To<C>();
    container.Start();
    LogCapture log;
    Fire(5);
    // The routine resumes at the next frame and throws there, after Fire has long returned.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(log.Contains("Error occurred while processing command for signal: Go. See next log for more details"));
    EXPECT_EQ(log.CountContaining("late"), 2);  // ours, and the routine host's own line
}

TEST_F(CommandChainOrderTest, ASignalStepFiresThroughInterfacesWhilePlainFiringReachesOnlyItsOwnKind) {
    BindSignalToCommand<ChainRestarting>(container).To<OnRestarting>();
    BindSignalToCommand<IChainEnding>(container).To<OnEnding>();
    BindSignalToCommand<Go>(container).To<game::SignalWrapper<ChainRestarting>>();
    container.Start();
    // Fired directly, the signal reaches only the chain bound to its own class and not the one
    // bound to its interface.
    bus.Fire<ChainRestarting>();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"restarting"}));
    trace.steps.clear();
    Fire(1);
    // The wrapper fires the class first and the interface after it. The entry "ending", without
    // the words "without signal", shows that the interface chain was given the signal object.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"restarting", "ending"}));
}

}  // namespace
