/*
 * Tests a state machine that is switched by naming a C++ class rather than by rules. The states
 * are components on child objects of the machine's object; entering one finds it by its own class
 * or a base class, exits the active state and leaves only the new state's object on. The fixture
 * builds a machine with Idle, Walking and Running and steps the world once, so each test begins in
 * Idle with "enter Idle" in the shared journal.
 */
#include "engine/core/World.h"
#include "game/foundation/states/SimpleStateMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace game;

std::vector<std::string> simpleJournal;

class UnitState : public TypedState<UnitState> {};
class Idle : public UnitState {
public:
    void Enter() override { simpleJournal.push_back("enter Idle"); }
    void Exit() override { simpleJournal.push_back("exit Idle"); }
};
// Not added to an object itself: it is the common base that lets one lookup match both Walking and
// Running. Logging the object's name saves the two subclasses their own overrides.
class Moving : public UnitState {
public:
    void Enter() override { simpleJournal.push_back("enter " + gameObject().name()); }
    void Exit() override { simpleJournal.push_back("exit " + gameObject().name()); }
};
class Walking : public Moving {};
class Running : public Moving {};
class Sleeping : public UnitState {};  // never registered

class UnitMachine : public SimpleStateMachine<UnitState> {};

class SimpleStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        simpleJournal.clear();
        auto* root = engine::GameObject::Create("Unit");
        // Inactive until the states and initialState are in place; the step after activation then
        // lets the machine start.
        root->SetActive(false);
        idle = Add<Idle>(*root, "Idle");
        // Walking is added before Running, and that order decides which of them a lookup for
        // Moving finds.
        walking = Add<Walking>(*root, "Walking");
        running = Add<Running>(*root, "Running");
        machine = root->AddComponent<UnitMachine>();
        machine->initialState = engine::Ref<UnitState>(idle);
        root->SetActive(true);
        world.Step(0.02f);
    }
    template <class S>
    S* Add(engine::GameObject& root, const char* name) {
        return engine::GameObject::Create(name, &root.transform())->AddComponent<S>();
    }
    // The order is Idle, Walking, Running, the one the expected vectors in the tests use.
    std::vector<bool> Active() const {
        return {idle->gameObject().activeSelf(), walking->gameObject().activeSelf(), running->gameObject().activeSelf()};
    }

    engine::World world;
    UnitMachine* machine = nullptr;
    Idle* idle = nullptr;
    Walking* walking = nullptr;
    Running* running = nullptr;
};

TEST_F(SimpleStateMachineTest, StartsInTheInitialStateWithOnlyItsObjectOn) {
    EXPECT_EQ(machine->ActiveState(), idle);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(simpleJournal, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(SimpleStateMachineTest, EnterByExactOrBaseClassExitsTheActiveStateFirst) {
    machine->Enter<Running>();
    EXPECT_EQ(machine->ActiveState(), running);
    machine->Enter<Moving>();  // a base of two states: the first registered one
    EXPECT_EQ(machine->ActiveState(), walking);
    machine->Enter<Walking>();  // the active state's own class: exited and entered again
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(simpleJournal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Running", "exit Running",
                                                 "enter Walking", "exit Walking", "enter Walking"}));
}

TEST_F(SimpleStateMachineTest, EnteringAnUnknownStateFailsWithoutTouchingTheActiveOne) {
    machine->Enter<Walking>();
    // Emptied here so that an empty journal afterwards proves that the failed calls neither exited
    // nor entered a state.
    simpleJournal.clear();
    EXPECT_THROW(machine->Enter<Sleeping>(), std::logic_error);
    EXPECT_EQ(machine->ActiveState(), walking);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(simpleJournal.empty());

    // The content-driven form names what is missing once and leaves the machine as it was.
    engine::LogCapture log;
    // Where Enter throws for a class that was not registered, TryEnter returns false and writes
    // one log line.
    EXPECT_FALSE(machine->TryEnter<Sleeping>());
    EXPECT_EQ(log.CountContaining("has no state"), 1);
    EXPECT_EQ(machine->ActiveState(), walking);
    EXPECT_TRUE(simpleJournal.empty());
    // A failed attempt leaves the machine usable, so a registered class is entered as usual.
    EXPECT_TRUE(machine->TryEnter<Running>());
    EXPECT_EQ(machine->ActiveState(), running);
}

// A switch asked for between creation and start wins over the initial state: never two states on.
TEST_F(SimpleStateMachineTest, AStateEnteredBeforeTheStartIsKept) {
    // The fixture's own machine has already logged "enter Idle" to the same journal; without this
    // the comparison at the end would see it.
    simpleJournal.clear();
    auto* root = engine::GameObject::Create("Early");
    root->SetActive(false);
    auto* early = Add<Idle>(*root, "Idle");
    auto* run = Add<Running>(*root, "Running");
    auto* m = root->AddComponent<UnitMachine>();
    m->initialState = engine::Ref<UnitState>(early);
    root->SetActive(true);
    // The object is active but no frame has passed, so the machine's start is still to come. That
    // start must find Running active and leave initialState alone.
    m->Enter<Running>();
    world.Step(0.02f);
    EXPECT_EQ(m->ActiveState(), run);
    EXPECT_FALSE(early->gameObject().activeSelf());
    // Idle is never entered, not even briefly before Running.
    EXPECT_EQ(simpleJournal, std::vector<std::string>{"enter Running"});
}

TEST_F(SimpleStateMachineTest, StateExistsOnlyForStrictSubclassesThatAreRegistered) {
    EXPECT_TRUE(machine->StateExists<Idle>());
    EXPECT_TRUE(machine->StateExists<Moving>());
    EXPECT_FALSE(machine->StateExists<Sleeping>());
    // Each registered state derives from UnitState, yet the answer is false, because the base
    // class itself does not count as a match.
    EXPECT_FALSE(machine->StateExists<UnitState>());
}

TEST_F(SimpleStateMachineTest, StatesFindTheirMachine) {
    // Deriving from Idle gives the probe access to stateMachine as a member. The downcast holds
    // because the only machine in this tree is a UnitMachine.
    struct Probe : Idle {
        UnitMachine* Machine() const { return static_cast<UnitMachine*>(stateMachine); }
    };
    auto* root = engine::GameObject::Create("Other");
    root->SetActive(false);
    auto* probe = Add<Probe>(*root, "Probe");
    auto* other = root->AddComponent<UnitMachine>();
    root->SetActive(true);
    // No frame is stepped first, so the link must exist as soon as the object has been activated.
    EXPECT_EQ(probe->Machine(), other);
}

}  // namespace
