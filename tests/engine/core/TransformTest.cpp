#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    World world;
};

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3(0, 90, 0), Vector3(30, 45, 60), Vector3(10, 200, 350), Vector3(0, 0, 0), Vector3(80, 10, 0)}) {
        Vector3 back = math::EulerAngles(math::Euler(e));
        ExpectNear(math::Euler(back) * Vector3(1, 2, 3), math::Euler(e) * Vector3(1, 2, 3));
    }
    ExpectNear(math::EulerAngles(math::Euler({30, 45, 60})), {30, 45, 60});
}

// The order is Z, then X, then Y, however many of the three are zero.
TEST_F(TransformTest, EulerTurnsAboutZThenXThenY) {
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(-70, 0, 0), Vector3(0, 135, 0), Vector3(0, 0, -20), Vector3(15, 0, 95),
                      Vector3(0, 300, 40), Vector3(720, -45, 0)}) {
        const Vector3 r = glm::radians(e);
        const Quaternion stepwise = glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
                                    glm::angleAxis(r.z, Vector3(0, 0, 1));
        ExpectNear(math::Euler(e) * Vector3(1, 2, 3), stepwise * Vector3(1, 2, 3));
        EXPECT_NEAR(glm::length(math::Euler(e)), 1.0f, 1e-5f);
    }
}

TEST_F(TransformTest, AxesFollowTheConventions) {
    auto* go = GameObject::Create();
    go->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(go->transform().forward(), {1, 0, 0});
    ExpectNear(go->transform().right(), {0, 0, -1});
    ExpectNear(go->transform().up(), {0, 1, 0});
    go->transform().SetEulerAngles({90, 0, 0});
    ExpectNear(go->transform().forward(), {0, -1, 0});
}

TEST_F(TransformTest, WorldPoseComposesParents) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    child->transform().SetPosition({10, 5, 0});
    ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
    // Moving the parent moves the child's world position.
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto* a = GameObject::Create("a");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    auto* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});

    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    b->transform().SetParent(nullptr, true);
    ExpectNear(b->transform().position(), {1, 2, 3});

    b->transform().SetParent(&a->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    ExpectNear(b->transform().position(), a->transform().TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    auto* p = GameObject::Create("p");
    auto* c0 = GameObject::Create("c0", &p->transform());
    auto* c1 = GameObject::Create("c1", &p->transform());
    auto* c2 = GameObject::Create("c2", &p->transform());
    c2->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &c2->transform());
    EXPECT_EQ(p->transform().GetChild(1), &c0->transform());
    EXPECT_EQ(c1->transform().GetSiblingIndex(), 2);
    c2->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(2), &c2->transform());
    EXPECT_EQ(p->transform().GetChild(5), nullptr);
}

TEST_F(TransformTest, ReparentingChangesActivity) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    go->transform().SetParent(&off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    // A parent can never become its own descendant.
    off->transform().SetParent(&go->transform());
    go->transform().SetParent(&off->transform());
    EXPECT_EQ(go->transform().parent(), nullptr);
}

// Told of every change, or (false) only once until its transform's matrix is read.
struct CountingObserver : TransformObserver {
    explicit CountingObserver(bool everyChange = true) : TransformObserver(everyChange) {}
    int calls = 0;
    void OnTransformChanged() override { ++calls; }
};

// Moves reach descendants lazily: a version read, an observer told and a world pose recomputed must still
// see every change of an ancestor, however many moves came without a read between them.
TEST_F(TransformTest, EveryMoveOfAnAncestorReachesVersionsObserversAndWorldPoses) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", &root->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    auto* other = GameObject::Create("other", &root->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    CountingObserver seen;
    leaf->transform().AddObserver(seen);

    unsigned long v = leaf->transform().version();
    const unsigned long otherVersion = other->transform().version();
    for (int i = 1; i <= 3; ++i) {  // the subtree stays unread, so it stays dirty from the first move on
        root->transform().SetPosition({static_cast<float>(i), 0, 0});
        EXPECT_EQ(seen.calls, i);
        EXPECT_GT(leaf->transform().version(), v);
        v = leaf->transform().version();
    }
    ExpectNear(leaf->transform().position(), {3, 0, 1});
    mid->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(seen.calls, 4);
    ExpectNear(leaf->transform().position(), {4, 0, 0});
    EXPECT_EQ(other->transform().version(), otherVersion + 3);  // its parent moved three times; its sibling never counts
    leaf->transform().SetLocalPosition({0, 0, 2});
    EXPECT_EQ(other->transform().version(), otherVersion + 3);

    // A move to a shallower chain whose versions sum to less still counts as a change, for it and below.
    auto* fresh = GameObject::Create("fresh");
    v = leaf->transform().version();
    unsigned long midVersion = mid->transform().version();
    mid->transform().SetParent(&fresh->transform(), true);
    EXPECT_GT(mid->transform().version(), midVersion);
    EXPECT_GT(leaf->transform().version(), v);
    ExpectNear(leaf->transform().position(), {5, 0, 0});

    // Observers follow their transform between parents: the old chain no longer tells them, the new one does.
    int before = seen.calls;
    root->transform().SetPosition({9, 9, 9});
    EXPECT_EQ(seen.calls, before);
    fresh->transform().SetPosition({0, 1, 0});
    EXPECT_EQ(seen.calls, before + 1);
    ExpectNear(leaf->transform().position(), {5, 1, 0});
    leaf->transform().RemoveObserver(seen);
    fresh->transform().SetPosition({0, 2, 0});
    EXPECT_EQ(seen.calls, before + 1);
    ExpectNear(leaf->transform().position(), {5, 2, 0});
}

// The world rotation and the world matrix are each kept until a change: reading one and not the other must
// not leave either behind when an ancestor turns.
TEST_F(TransformTest, WorldRotationFollowsAncestorsWhicheverWasReadLast) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", &root->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    auto facing = [&] { return leaf->transform().rotation() * Vector3(0, 0, 1); };

    ExpectNear(facing(), {0, 0, 1});
    root->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(leaf->transform().position(), {1, 0, 0});  // the matrix read, the rotation not
    mid->transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(facing(), {0, 0, -1});
    root->transform().SetEulerAngles({0, 0, 0});  // the rotation read, the matrix not
    ExpectNear(facing(), {1, 0, 0});
    ExpectNear(leaf->transform().position(), {1, 0, 0});
    // Moved under another parent: the cache is of the new chain.
    auto* turned = GameObject::Create("turned");
    turned->transform().SetEulerAngles({0, 180, 0});
    leaf->transform().SetParent(&turned->transform(), false);
    ExpectNear(facing(), {0, 0, -1});
    leaf->transform().SetPositionAndRotation({2, 0, 0}, math::Euler({0, 90, 0}));
    ExpectNear(facing(), {1, 0, 0});
    ExpectNear(leaf->transform().position(), {2, 0, 0});
}

// One that reads the matrix before it needs telling again is told when its transform turns dirty, and not
// again until it has read it; one beside it that acts on the notice alone still hears every move.
TEST_F(TransformTest, AnObserverThatReadsTheMatrixIsToldOnceUntilItReadsIt) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", &root->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    auto* other = GameObject::Create("other", &mid->transform());
    CountingObserver reader(false);
    CountingObserver everyMove;
    leaf->transform().AddObserver(reader);
    other->transform().AddObserver(everyMove);
    leaf->transform().localToWorldMatrix();
    other->transform().localToWorldMatrix();

    for (int i = 1; i <= 3; ++i) root->transform().SetPosition({static_cast<float>(i), 0, 0});
    EXPECT_EQ(reader.calls, 1);
    EXPECT_EQ(everyMove.calls, 3);
    ExpectNear(leaf->transform().position(), {3, 0, 0});
    root->transform().SetPosition({4, 0, 0});
    EXPECT_EQ(reader.calls, 2) << "told again once it had read its matrix";

    // The one that hears every move leaves; the reader, still unread, is not told again.
    other->transform().RemoveObserver(everyMove);
    mid->transform().SetLocalPosition({0, 1, 0});
    root->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(reader.calls, 2);
    ExpectNear(leaf->transform().position(), {5, 1, 0});
    leaf->transform().RemoveObserver(reader);
}

}  // namespace
