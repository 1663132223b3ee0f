/*
 * Pins down how a container turns bindings into objects: which contracts share one object, where
 * constructor, member and extra arguments come from, which mistakes throw, and when objects are
 * made, ticked and destroyed. The small structs are probes: a dependency arrives either through a
 * constructor that takes the container and resolves from it, or through Reflect, which names
 * pointer members for the container to fill. Static counters and lists outlast a test, so the
 * tests that read them reset them first.
 */
#include "engine/core/World.h"
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::di::BindingError;
using engine::di::Container;
using engine::di::ExtraArgs;

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() = 0;
};
struct IRenamable {
    virtual ~IRenamable() = default;
};
struct Clock : IClock, IRenamable {
    static inline int made = 0;
    Clock() { ++made; }
    int Now() override { return 42; }
};

// Reflect-style member injection.
struct Wallet {
    IClock* clock = nullptr;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Wallet::clock);
    }
};

// Constructor injection through the container.
struct Shop {
    // Resolve throws when nothing is bound, so wallet is required; TryResolve gives null, so clock
    // is optional.
    explicit Shop(Container& c) : wallet(c.Resolve<Wallet>()), clock(c.TryResolve<IClock>()) {}
    Wallet& wallet;
    IClock* clock;
};

struct Signal {
    int value = 0;
};
struct Handler {
    Signal* signal = nullptr;
    Wallet* wallet = nullptr;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Handler::signal).Inject(&Handler::wallet);
    }
};
struct NeedsSignal {
    Signal* signal = nullptr;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&NeedsSignal::signal);
    }
};
struct Outer {
    // The inner object is made by a call of its own with no extra arguments, which is what shows
    // that those given for Outer stop at Outer.
    explicit Outer(Container& c) : inner(c.Instantiate<NeedsSignal>()) {}
    std::unique_ptr<NeedsSignal> inner;
};

TEST(ContainerBindingTest, SingleSharesOneObjectAcrossContractsAndTransientMakesNewOnes) {
    Clock::made = 0;
    Container c;
    c.Bind<IClock>().To<Clock>().AsSingle();
    c.Bind<IRenamable>().To<Clock>().AsSingle();
    c.Bind<Clock>().AsSingle();
    IClock& a = c.Resolve<IClock>();
    Clock& self = c.Resolve<Clock>();
    EXPECT_EQ(&a, static_cast<IClock*>(&self));
    // Clock has two polymorphic bases, so its IRenamable part lies at another address than its
    // IClock part. The container has to hand out a pointer converted to the asked base, not the
    // raw address of the object.
    EXPECT_EQ(&c.Resolve<IRenamable>(), static_cast<IRenamable*>(&self));
    EXPECT_EQ(Clock::made, 1);

    Container t;
    t.Bind<IClock>().To<Clock>().AsTransient();
    EXPECT_NE(&t.Resolve<IClock>(), &t.Resolve<IClock>());
}

TEST(ContainerBindingTest, InterfacesAndSelfBindOneObjectUnderEveryContract) {
    Container c;
    c.BindInterfacesAndSelfTo<Clock, IClock, IRenamable>().AsSingle();
    Clock& self = c.Resolve<Clock>();
    EXPECT_EQ(&c.Resolve<IClock>(), static_cast<IClock*>(&self));
    EXPECT_EQ(&c.Resolve<IRenamable>(), static_cast<IRenamable*>(&self));

    Container i;
    i.BindInterfacesTo<Clock, IClock>().AsSingle();
    EXPECT_FALSE(i.HasBinding<Clock>());
    EXPECT_EQ(i.Resolve<IClock>().Now(), 42);
}

TEST(ContainerBindingTest, InstancesAndMethods) {
    // Both objects are declared before the container, so they are still there when it is
    // destroyed.
    Clock ready;
    auto owned = std::make_shared<Clock>();
    Container c;
    c.Bind<IClock>().FromInstance(ready);
    c.BindInstance(owned);
    int calls = 0;
    // AsSingle keeps the first result: the method runs once, for the first Resolve, and the later
    // one gets the same wallet, so calls stays at 1.
    c.Bind<Wallet>().FromMethod([&calls](Container& cc) {
         ++calls;
         auto w = std::make_shared<Wallet>();
         w->clock = &cc.Resolve<IClock>();
         return w;
     })
        .AsSingle();
    EXPECT_EQ(&c.Resolve<IClock>(), &ready);
    EXPECT_EQ(&c.Resolve<Clock>(), owned.get());
    EXPECT_EQ(c.Resolve<Wallet>().clock, &ready);
    c.Resolve<Wallet>();
    EXPECT_EQ(calls, 1);
}

TEST(ContainerBindingTest, MembersAndConstructorsReceiveTheirDependencies) {
    Container c;
    c.Bind<IClock>().To<Clock>().AsSingle();
    c.Bind<Wallet>().AsSingle();
    c.Bind<Shop>().AsSingle();
    Shop& shop = c.Resolve<Shop>();
    EXPECT_EQ(&shop.wallet, &c.Resolve<Wallet>());
    EXPECT_EQ(shop.wallet.clock, &c.Resolve<IClock>());
    EXPECT_EQ(shop.clock, &c.Resolve<IClock>());

    Wallet existing;
    c.Inject(existing);
    EXPECT_EQ(existing.clock, &c.Resolve<IClock>());
}

TEST(ContainerBindingTest, MissingAmbiguousAndCircularBindingsThrowNamingTheType) {
    struct Loop {
        // Asks for itself while still being constructed; the container must notice this, or the
        // constructor would recurse without end.
        explicit Loop(Container& c) { c.Resolve<Loop>(); }
    };
    Container c;
    c.Bind<Wallet>().AsTransient();
    c.Bind<Loop>().AsSingle();
    c.Bind<IRenamable>().To<Clock>().AsSingle();
    // A second binding for the same contract is accepted; it is only Resolve that throws on the
    // ambiguity, while ResolveAll returns both.
    c.Bind<IRenamable>().To<Clock>().AsCached();

    // Returns the error text, or a fixed text when nothing was thrown, so that a missing throw
    // fails the search for the wanted words.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const BindingError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    std::string missing = message([&] { c.Resolve<Wallet>(); });
    EXPECT_NE(missing.find("No binding for IClock"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Wallet"), std::string::npos) << missing;
    EXPECT_NE(message([&] { c.Resolve<IRenamable>(); }).find("More than one binding for IRenamable"),
              std::string::npos);
    EXPECT_NE(message([&] { c.Resolve<Loop>(); }).find("Circular"), std::string::npos);
    EXPECT_EQ(c.TryResolve<IClock>(), nullptr);
    EXPECT_EQ(c.ResolveAll<IRenamable>().size(), 2u);
}

TEST(ContainerBindingTest, ExtraArgumentsWinOverBindingsAndReachOnlyTheObjectBeingMade) {
    Container c;
    Signal bound{1};
    c.BindInstance(bound);
    c.Bind<IClock>().To<Clock>().AsSingle();
    c.Bind<Wallet>().AsSingle();
    Signal fired{2};
    // Signal has two candidates, the bound one and the argument, and the argument wins; Wallet is
    // not among the arguments and comes from its binding.
    auto handler = c.Instantiate<Handler>(ExtraArgs::Of(fired));
    EXPECT_EQ(handler->signal, &fired);
    EXPECT_EQ(handler->wallet, &c.Resolve<Wallet>());

    auto outer = c.Instantiate<Outer>(ExtraArgs::Of(fired));
    EXPECT_EQ(outer->inner->signal, &bound);
}

struct Recorder {
    std::vector<std::string> calls;
};
struct Service : engine::di::IInitializable, engine::di::ITickable, engine::di::ILateTickable, engine::di::IDisposable {
    explicit Service(Container& c) : log(c.Resolve<Recorder>()) {}
    void Initialize() override { log.calls.push_back(name() + ".Initialize"); }
    void Tick() override { log.calls.push_back(name() + ".Tick"); }
    void LateTick() override { log.calls.push_back(name() + ".LateTick"); }
    void Dispose() override { log.calls.push_back(name() + ".Dispose"); }
    virtual std::string name() const = 0;
    Recorder& log;
};
struct First : Service {
    using Service::Service;
    std::string name() const override { return "First"; }
};
struct Second : Service {
    using Service::Service;
    std::string name() const override { return "Second"; }
};
struct Eager {
    static inline int made = 0;
    Eager() { ++made; }
};

TEST(ContainerBindingTest, LifecycleServicesRunInBindingOrderAndTickWithTheWorld) {
    engine::World world;
    // Declared outside the block because Dispose still writes to it while the container is
    // destroyed.
    Recorder log;
    {
        Container c(&world);
        c.BindInstance(log);
        c.Bind<Second>().AsSingle();
        // Neither this binding nor the one before it names the tick interfaces, yet both services
        // tick: the container goes by what the concrete type implements.
        c.BindInterfacesAndSelfTo<First, engine::di::IInitializable>().AsSingle();
        Eager::made = 0;
        c.Bind<Eager>().AsSingle().NonLazy();
        c.Bind<Clock>().AsSingle();  // lazy: not made at start
        Clock::made = 0;
        c.Start();
        EXPECT_EQ(Eager::made, 1);
        EXPECT_EQ(Clock::made, 0);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"Second.Initialize", "First.Initialize"}));
        log.calls.clear();
        world.Step(0.02f);
        // All ticks come before the first late tick, each group in binding order; disposal further
        // down runs the other way round.
        EXPECT_EQ(log.calls, (std::vector<std::string>{"Second.Tick", "First.Tick", "Second.LateTick", "First.LateTick"}));
        log.calls.clear();
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"First.Dispose", "Second.Dispose"}));
}

TEST(ContainerBindingTest, LazyResolvesOnFirstUse) {
    Container c;
    engine::di::Lazy<IClock> lazy(c);
    // Bound after the Lazy was made: it looks the contract up at first use, so the order does not
    // matter.
    c.Bind<IClock>().To<Clock>().AsSingle();
    EXPECT_FALSE(lazy.resolved());
    EXPECT_EQ(lazy->Now(), 42);
    EXPECT_EQ(&lazy.Value(), &c.Resolve<IClock>());
}

namespace teardown {
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}
struct Writer {
    bool alive = true;
    ~Writer() {
        alive = false;
        Order().push_back("Writer");
    }
};
// Bound before the writer it uses, but made after it: it must go first.
struct Worker {
    explicit Worker(Container& c) : writer(c.Resolve<Writer>()) {}
    ~Worker() { Order().push_back(writer.alive ? "Worker" : "Worker after its writer"); }
    Writer& writer;
};
}  // namespace teardown

TEST(ContainerBindingTest, ObjectsAreDestroyedNewestFirstWhateverTheirBindingOrder) {
    teardown::Order().clear();
    {
        Container c;
        c.Bind<teardown::Worker>().AsSingle();
        c.Bind<teardown::Writer>().AsSingle();
        // Resolving Worker makes both objects: its constructor asks for Writer, which is therefore
        // finished first, so Worker is the newest and goes first.
        c.Resolve<teardown::Worker>();
    }
    EXPECT_EQ(teardown::Order(), (std::vector<std::string>{"Worker", "Writer"}));
}

}  // namespace
