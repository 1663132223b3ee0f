/*
 * Tests the rule-driven state machine on small object trees: the root carries the machine, and
 * each state sits on a child object together with the transitions that leave it. A test builds the
 * tree while the root is inactive, calls Start, then changes flags and steps the world by 0.02 s a
 * frame so that the machine can react. Outcomes are read from the current state, from the journal
 * of Enter and Exit calls and from the names that OnStateChanged reported. Some tests call SetUp
 * again to get a new machine for each case.
 */
#include "engine/core/World.h"
#include "game/foundation/states/rules/Rule.h"
#include "game/foundation/states/rules/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game::rules;

// A global, because AddComponent makes the states without arguments and so gives them no link to
// the fixture. SetUp has to clear it, or entries of an earlier case would show up in the next.
std::vector<std::string> journal;

class Named : public State {
public:
    void Enter() override { journal.push_back("enter " + gameObject().name()); }
    void Exit() override { journal.push_back("exit " + gameObject().name()); }
};

// A rule the test switches by hand.
class Flag : public Rule {
public:
    bool on = false;
    bool IsValid() const override { return on; }
};

class RuleStateMachineTest : public ::testing::Test {
public:
    void SetUp() override {
        // On a repeated SetUp the old tree is still in the same world; left active, its machine
        // would go on running and writing to the journal.
        if (root) root->SetActive(false);  // a case before this one is done
        journal.clear();
        changed.clear();
        root = engine::GameObject::Create("Machine");
        // Kept inactive while states and rules are added, so the machine cannot start on a
        // half-built tree.
        root->SetActive(false);
        machine = root->AddComponent<StateMachine>();
        // The handler writes into the fixture's list; on a repeated SetUp the assignment replaces
        // the old machine's connection.
        changes = machine->OnStateChanged.Subscribe([this](State* s) { changed.push_back(s->gameObject().name()); });
    }
    Named* AddState(const char* name) {
        return engine::GameObject::Create(name, &root->transform())->AddComponent<Named>();
    }
    // Puts both the rule and its transition on the object of the state being left, and returns the
    // rule so the caller can set its parts.
    template <class R = Flag>
    R* Link(State& from, State& to) {
        auto* rule = from.gameObject().AddComponent<R>();
        auto* t = from.gameObject().AddComponent<Transition>();
        t->rule = engine::Ref<Rule>(rule);
        t->state = engine::Ref<State>(&to);
        return rule;
    }
    // Flags live on the root, so turning a state's object off does not touch them.
    Flag* AddFlag() { return root->AddComponent<Flag>(); }
    // Takes one frame itself, so a transition that already holds is taken before this returns:
    // with a TrueRule from A to B, Current() is then "B".
    void Start(State& initial) {
        machine->initialState = engine::Ref<State>(&initial);
        root->SetActive(true);
        Frame();
    }
    void Frame() { world.Step(0.02f); }
    std::string Current() const { return machine->CurrentState() ? machine->CurrentState()->gameObject().name() : ""; }

    engine::World world;
    engine::GameObject* root = nullptr;
    StateMachine* machine = nullptr;
    std::vector<std::string> changed;
    engine::Connection changes;
};

TEST_F(RuleStateMachineTest, StartsInTheInitialStateWithEveryOtherStateOff) {
    auto* a = AddState("A");
    auto* b = AddState("B");
    Link(*a, *b);
    Start(*a);
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    // B was switched off without an Exit call, since it had never been entered.
    EXPECT_EQ(journal, std::vector<std::string>{"enter A"});
}

// Each kind of rule, with flags for its parts: the machine leaves A on the first frame the rule holds.
TEST_F(RuleStateMachineTest, EachRuleSwitchesWhenItBecomesTrue) {
    struct Case {
        const char* what;
        std::function<Rule*(RuleStateMachineTest&, State&, State&, std::vector<Flag*>&)> make;
        // The outer index is the frame and the inner one the flag; {{}, {}} is two frames for a
        // rule without flags.
        std::vector<std::vector<bool>> steps;  // flag values per frame
        int switchesAt;                        // index of the first step after which the machine is in B
    };
    auto andOf = [](int n) {
        return [n](RuleStateMachineTest& t, State& a, State& b, std::vector<Flag*>& flags) -> Rule* {
            auto* rule = t.Link<AndRule>(a, b);
            // emplace_back returns the new element, so one expression puts the same flag into the
            // test's list and into the rule, in the same order.
            for (int i = 0; i < n; ++i) rule->rules.emplace_back(flags.emplace_back(t.AddFlag()));
            return rule;
        };
    };
    auto orOf = [](int n) {
        return [n](RuleStateMachineTest& t, State& a, State& b, std::vector<Flag*>& flags) -> Rule* {
            auto* rule = t.Link<OrRule>(a, b);
            for (int i = 0; i < n; ++i) rule->rules.emplace_back(flags.emplace_back(t.AddFlag()));
            return rule;
        };
    };
    auto no = [](RuleStateMachineTest& t, State& a, State& b, std::vector<Flag*>& flags) -> Rule* {
        auto* rule = t.Link<NoRule>(a, b);
        rule->rule = engine::Ref<Rule>(flags.emplace_back(t.AddFlag()));
        return rule;
    };
    auto always = [](RuleStateMachineTest& t, State& a, State& b, std::vector<Flag*>&) -> Rule* {
        return t.Link<TrueRule>(a, b);
    };
    // An AndRule without parts holds at once, hence index 0, while an OrRule without parts never
    // holds, hence -1. The "and" row tries each flag alone before both are on at index 3.
    const Case cases[] = {
        {"true", always, {{}}, 0},
        {"and", andOf(2), {{false, false}, {true, false}, {false, true}, {true, true}}, 3},
        {"empty and", andOf(0), {{}}, 0},
        {"or", orOf(2), {{false, false}, {false, true}}, 1},
        {"empty or", orOf(0), {{}, {}}, -1},
        {"no", no, {{true}, {true}, {false}}, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has called SetUp once for the whole test; each row calls it again for a fresh tree
        // and empty lists.
        SetUp();
        auto* a = AddState("A");
        auto* b = AddState("B");
        std::vector<Flag*> flags;
        c.make(*this, *a, *b, flags);
        // The first row of flags must be set before Start, which already takes a frame. For the
        // same reason the loop below calls Frame only from step 1 on.
        if (!c.steps.empty())
            for (size_t i = 0; i < flags.size(); ++i) flags[i]->on = c.steps[0][i];
        Start(*a);
        for (size_t step = 0; step < c.steps.size(); ++step) {
            for (size_t i = 0; i < flags.size(); ++i) flags[i]->on = c.steps[step][i];
            if (step > 0) Frame();
            // For "no", switchesAt is 2: steps 0 and 1 expect A, and step 2 expects B. With -1
            // each step expects A.
            bool expectB = c.switchesAt >= 0 && static_cast<int>(step) >= c.switchesAt;
            EXPECT_EQ(Current(), expectB ? "B" : "A") << "step " << step;
        }
        // Entering the initial state is not reported as a change, so the list holds B alone or
        // nothing.
        EXPECT_EQ(changed, c.switchesAt >= 0 ? std::vector<std::string>{"B"} : std::vector<std::string>{});
        EXPECT_EQ(a->gameObject().activeSelf(), c.switchesAt < 0);
        EXPECT_EQ(b->gameObject().activeSelf(), c.switchesAt >= 0);
    }
}

// A delay on a state's object counts the time in that state and starts again at every entry.
TEST_F(RuleStateMachineTest, DelayRuleMeasuresTimeInTheStateAndResetsOnSwitch) {
    auto* a = AddState("A");
    auto* b = AddState("B");
    Link<DelayRule>(*a, *b)->delay = 0.1f;
    Flag* back = Link(*b, *a);
    Start(*a);
    auto framesUntilB = [&] {
        int frames = 0;
        // The limit of 100 frames ends the loop if B is never reached; the range check below then
        // fails.
        while (Current() != "B" && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    };
    int first = framesUntilB();
    EXPECT_GE(first, 4);  // 0.1 s at 0.02 s a frame, give or take the frame that enters
    EXPECT_LE(first, 6);
    back->on = true;
    Frame();
    EXPECT_EQ(Current(), "A");
    // Left on, this flag would send the machine back to A after B is entered.
    back->on = false;
    // Had the earlier time still counted, B would follow almost at once instead of after about
    // five frames, outside the tolerance of 1.
    EXPECT_NEAR(framesUntilB(), first, 1);  // the time spent in A before is forgotten
}

TEST_F(RuleStateMachineTest, OneFramePassesThroughStatesThatMayBeExited) {
    for (bool bMayBeExited : {true, false}) {
        SCOPED_TRACE(bMayBeExited ? "B may be exited" : "B holds");
        SetUp();
        auto* a = AddState("A");
        auto* b = AddState("B");
        auto* c = AddState("C");
        b->canBeExited = bMayBeExited;
        Link<TrueRule>(*a, *b);
        Link<TrueRule>(*b, *c);
        Link<TrueRule>(*c, *a);  // back to a state already passed: not taken in the same frame
        Start(*a);
        EXPECT_EQ(Current(), bMayBeExited ? "C" : "B");
        // A state that is only passed through gets neither Enter nor Exit: going from A by way of
        // B to C logs "exit A" and "enter C", and only C is reported as a change.
        EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", bMayBeExited ? "enter C" : "enter B"}));
        EXPECT_EQ(changed.size(), 1u);
    }
}

TEST_F(RuleStateMachineTest, AnyStateTransitionsComeFirstButNeverReenterTheCurrentState) {
    auto* a = AddState("A");
    auto* b = AddState("B");
    auto* c = AddState("C");
    Flag* toB = Link(*a, *b);
    // Unlike Link, this puts the transition on the machine's own object, so it applies whichever
    // state is current.
    auto anyState = [&](State& to) {
        auto* rule = AddFlag();
        auto* t = root->AddComponent<Transition>();
        t->rule = engine::Ref<Rule>(rule);
        t->state = engine::Ref<State>(&to);
        return rule;
    };
    Flag* anyToA = anyState(*a);
    Flag* anyToC = anyState(*c);
    anyToA->on = true;  // the current state: skipped
    Start(*a);
    EXPECT_EQ(Current(), "A");
    toB->on = true;
    anyToC->on = true;
    Frame();
    EXPECT_EQ(Current(), "C");  // the machine's own transitions win over A's
    // anyToA has stayed on. With C current its target is no longer the current state, so it is
    // taken now, and anyToC is the one skipped.
    Frame();
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(changed, (std::vector<std::string>{"C", "A"}));
}

TEST_F(RuleStateMachineTest, StopExitsTheStateAndSwitchesTheMachineOff) {
    auto* a = AddState("A");
    Start(*a);
    machine->ReEnter();
    machine->Stop();
    // ReEnter calls Enter again without an Exit, so two entries stand against the single exit made
    // by Stop.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter A", "exit A"}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
