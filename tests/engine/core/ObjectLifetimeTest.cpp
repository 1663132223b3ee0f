/*
 * Checks the life of objects and components, from creation through activation to destruction,
 * along with event connections and component queries. Recorder writes each hook it receives to a
 * shared journal, and the tests compare that journal after every change or step. Ref shows when a
 * target is gone. Creation wakes a component at once, while Start and the removal asked for by
 * Destroy wait for World::Step.
 */
#include "TestWorld.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Recorder;

namespace {

struct ObjectLifetime : ::testing::Test {
    // The journal is reached through a static call and outlasts a single test, so lines from the
    // test before must be cleared.
    void SetUp() override { Recorder::Journal().clear(); }
    std::vector<std::string>& journal() { return Recorder::Journal(); }
    World world;
};

TEST_F(ObjectLifetime, HooksRunInOrderAcrossFirstFrames) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent when the object is active, before any step.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(journal().back(), "r:Start");
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->fixedUpdates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    world.Step(0.02f);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r:Start"), 1);
}

TEST_F(ObjectLifetime, ObjectUnderInactiveParentWakesOnFirstActivation) {
    auto* parent = GameObject::Create("parent");
    // Done before the component is added; under an active parent it would wake inside
    // AddComponent.
    parent->SetActive(false);
    auto* child = GameObject::Create("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    world.Step(0.02f);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake only once; OnEnable and OnDisable on every change.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"}));
    world.Step(0.02f);
    // Two steps were taken, but the first fell while the parent was inactive, so only one counts.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(ObjectLifetime, ActivityFollowsTheHierarchy) {
    struct Case {
        bool parentActive, childActive, expected;
    };
    // The child is active only when its own flag and its parent's are both set.
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
        auto* parent = GameObject::Create("p");
        auto* child = GameObject::Create("c", &parent->transform());
        parent->SetActive(c.parentActive);
        child->SetActive(c.childActive);
        EXPECT_EQ(child->activeInHierarchy(), c.expected) << c.parentActive << c.childActive;
    }
}

TEST_F(ObjectLifetime, DisabledComponentGetsAwakeButNotUpdates) {
    auto* go = GameObject::Create("a");
    // The object is inactive while the component is added and disabled, otherwise OnEnable would
    // already have run.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    world.Step(0.02f);
    // Enabling brings the OnEnable and Start that were held back; Awake is not repeated.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(ObjectLifetime, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> compRef(r);
    world.Step(0.02f);
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(compRef);
    // Destroy was called between two frames, so the object lives through this step and goes at its
    // end.
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(journal().back(), "r:OnDestroy");
    // A live component is disabled before it is destroyed, so OnDisable comes just before
    // OnDestroy.
    EXPECT_EQ(journal()[journal().size() - 2], "r:OnDisable");
    EXPECT_TRUE(world.AllObjects().empty());
}

TEST_F(ObjectLifetime, DestroyingAParentTakesItsChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    // The label is set after Awake and OnEnable have been written under the default name; only the
    // later lines carry "child".
    child->AddComponent<Recorder>()->label = "child";
    Ref<GameObject> childRef(child);
    // Takes effect within the call, with no step needed, and reaches the whole subtree.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal().back(), "child:OnDestroy");
}

TEST_F(ObjectLifetime, DestroyedComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Destroy(r);
    world.Step(0.02f);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->components().empty());
}

TEST_F(ObjectLifetime, ConnectionDropsWithItsListener) {
    Event<int> event;
    int calls = 0;
    {
        // The connection lives only in this block. Invoke(2) is counted and Invoke(5) is not, so
        // the sum stays 2 instead of 7.
        auto c = event.Subscribe([&](int v) { calls += v; });
        event.Invoke(2);
    }
    event.Invoke(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(ObjectLifetime, ListenersRemovedWhileFiringAreNotCalled) {
    Event<> event;
    std::vector<int> order;
    Connection second;
    // In the first call 1 removes the second listener before its turn, and the listener added by 3
    // must wait: 1, 3. The next call runs 1, 3 and then 4.
    auto first = event.Subscribe([&] {
        order.push_back(1);
        second.Disconnect();
    });
    second = event.Subscribe([&] { order.push_back(2); });
    Connection added;
    auto third = event.Subscribe([&] {
        order.push_back(3);
        // Subscribes once only; without the check each call would replace the connection.
        if (!added.Connected()) added = event.Subscribe([&] { order.push_back(4); });
    });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 1, 3, 4}));
}

TEST_F(ObjectLifetime, ConnectionOutlivingItsEventIsHarmless) {
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
    }
    // The event is already gone, so Disconnect must cope without reaching it.
    c.Disconnect();
    SUCCEED();
}

struct Walker : Component {};
struct IMarker {
    virtual ~IMarker() = default;
};
struct Marked : Component, IMarker {};

TEST_F(ObjectLifetime, ComponentQueries) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", &root->transform());
    auto* a1 = GameObject::Create("a1", &a->transform());
    auto* b = GameObject::Create("b", &root->transform());
    auto* ma1 = a1->AddComponent<Marked>();
    auto* mb = b->AddComponent<Marked>();
    auto* w = root->AddComponent<Walker>();
    // This makes a1 inactive through its parent, which leaves b as the only active object with a
    // marker.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marked>(), mb);
    EXPECT_EQ(root->GetComponentInChildren<Marked>(true), ma1);  // hierarchy order, inactive included
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(true), (std::vector<IMarker*>{ma1, mb}));
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>().size(), 1u);
    // The search starts on an inactive object and climbs past a, inactive too, to the root.
    EXPECT_EQ(a1->GetComponentInParent<Walker>(true), w);
    EXPECT_EQ(world.FindObjectsOfType<IMarker>(), (std::vector<IMarker*>{mb}));
    EXPECT_EQ(world.FindObjectsOfType<IMarker>(true).size(), 2u);
    // The path is relative to the root and names each level; inactive objects are found as well.
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
}

}  // namespace
