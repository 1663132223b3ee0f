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

}  // namespace
