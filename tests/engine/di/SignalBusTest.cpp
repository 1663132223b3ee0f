/*
 * Checks the signal bus: a signal type is declared first, handlers subscribe to it, and Fire calls
 * them in subscription order. A subscription lasts as long as the connection object that Subscribe
 * returns, so the tests hold them in local variables. FireThroughInterfaces goes on from the
 * signal's own type to the types in its Interfaces tuple, in tuple order.
 */
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::di::SignalBus;

struct ILevelEnding {
    virtual ~ILevelEnding() = default;
};
struct ILevelEnded {
    virtual ~ILevelEnded() = default;
};
struct LevelRestarting : ILevelEnding, ILevelEnded {
    using Interfaces = std::tuple<ILevelEnding, ILevelEnded>;
    int level = 3;
};
struct Undeclared {};

TEST(SignalBusTest, DeliversInSubscriptionOrderUntilTheConnectionEnds) {
    SignalBus bus;
    bus.DeclareSignal<LevelRestarting>();
    std::vector<std::string> calls;
    auto a = bus.Subscribe<LevelRestarting>([&](const LevelRestarting& s) { calls.push_back("a" + std::to_string(s.level)); });
    {
        // Ends with the inner block, so the second Fire reaches only the first handler.
        auto b = bus.Subscribe<LevelRestarting>([&] { calls.push_back("b"); });
        bus.Fire(LevelRestarting{});
    }
    // With no argument the bus makes a default signal, hence level 3 and another a3.
    bus.Fire<LevelRestarting>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b", "a3"}));
}

TEST(SignalBusTest, ThroughInterfacesReachesTheOwnKindFirstThenEachInterfaceInOrder) {
    SignalBus bus;
    bus.DeclareSignal<LevelRestarting>();
    bus.DeclareSignal<ILevelEnding>();
    bus.DeclareSignal<ILevelEnded>();
    std::vector<std::string> calls;
    LevelRestarting fired;
    // Subscribed in the reverse of the expected order, which therefore comes from the tuple and
    // not from the subscriptions.
    auto c1 = bus.Subscribe<ILevelEnded>([&](ILevelEnded& s) {
        calls.push_back("ended");
        EXPECT_EQ(&s, static_cast<ILevelEnded*>(&fired));
    });
    auto c2 = bus.Subscribe<ILevelEnding>([&] { calls.push_back("ending"); });
    auto c3 = bus.Subscribe<LevelRestarting>([&] { calls.push_back("own"); });

    bus.Fire(fired);
    EXPECT_EQ(calls, (std::vector<std::string>{"own"}));
    calls.clear();
    bus.FireThroughInterfaces(fired);
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "ending", "ended"}));
}

TEST(SignalBusTest, UndeclaredSignalsAreProgrammingErrorsNamingTheSignal) {
    SignalBus bus;
    try {
        bus.Fire<Undeclared>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Signal Undeclared was fired but never declared"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW((void)bus.Subscribe<Undeclared>([] {}), std::logic_error);
}

TEST(SignalBusTest, InstalledBusIsTheContainersSingle) {
    engine::di::Container c;
    auto& bus = engine::di::InstallSignalBus(c);
    EXPECT_EQ(&c.Resolve<SignalBus>(), &bus);
}

}  // namespace
