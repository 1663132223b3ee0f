#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

class TriggerContactsTest : public PhysicsTest {
protected:
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->step = &step;
        return r;
    }
    // A unit capsule (radius 0.5, height 2) that walks +x by 0.1 per step from x = -3.05.
    GameObject* Unit(const std::string& name = "unit") {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({-3.05f, 0, 0});
        go->AddComponent<CharacterController>();
        go->AddComponent<Walker>()->perStep = {0.1f, 0, 0};
        return go;
    }
    std::vector<std::string> log;
};

TEST_F(TriggerContactsTest, UnitWalkingThroughTriggerGetsEnterAndExitOnBothSidesOnTheExactSteps) {
    Record(Box("zone", {0, 0, 0}, {1, 1, 1}, true));
    Record(Unit());
    Steps(45);
    // Overlap while |x| < 1: x = -0.95 after step 21, 0.95 after step 40, 1.05 after step 41.
    std::vector<std::string> expected = {"21 zone enter unit", "21 unit enter zone", "41 zone exit unit",
                                         "41 unit exit zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerContactsTest, DisabledComponentsHearContactsToo) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Record(zone)->SetEnabled(false);
    auto* unit = Unit();
    unit->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"1 zone enter unit"});
}

TEST_F(TriggerContactsTest, StayIsRaisedEveryStepAfterEnterUntilExit) {
    struct Stays : Component {
        int count = 0;
        void OnTriggerStay(Collider&) override { ++count; }
    };
    struct InheritedStays : Stays {};
    auto* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, true);
    auto* stays = zone->AddComponent<Stays>();
    // The unit's own components have no stay hook; one a base gave it, and one made without its type known,
    // still hear every stay.
    auto* unit = Unit();
    auto* inherited = unit->AddComponent<InheritedStays>();
    auto* untyped = static_cast<Stays*>(unit->AddComponent(std::make_unique<Stays>()));
    Steps(45);
    // Overlapping on steps 21..40: enter on 21, stay on the 19 after it.
    EXPECT_EQ(stays->count, 19);
    EXPECT_EQ(inherited->count, 19);
    EXPECT_EQ(untyped->count, 19);
}

TEST_F(TriggerContactsTest, ColliderSwitchedOnInsideRaisesEnterAndSwitchedOffRaisesNothing) {
    Record(Box("zone", {0, 0, 0}, {4, 4, 4}, true));
    auto* unit = GameObject::Create("unit");
    auto* cc = unit->AddComponent<CharacterController>();
    Record(unit);
    cc->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(log.empty());

    cc->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"3 zone enter unit", "3 unit enter zone"}));

    log.clear();
    cc->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(physics().triggerContactCount(), 0);

    // Back on inside: a fresh enter.
    cc->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"6 zone enter unit", "6 unit enter zone"}));
}

TEST_F(TriggerContactsTest, ObjectActivatedInsideRaisesEnterAndDeactivatedDropsSilently) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    Record(zone);
    auto* unit = GameObject::Create("unit");
    unit->AddComponent<CharacterController>();
    unit->SetActive(false);
    Steps(1);
    unit->SetActive(true);
    Steps(1);
    unit->SetActive(false);
    Steps(1);
    // The zone itself switched off and on around a unit that stays inside.
    unit->SetActive(true);
    zone->SetActive(false);
    Steps(1);
    zone->SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"2 zone enter unit", "5 zone enter unit"}));
}

// A builder's reach (a trigger on a kinematic body) that has stood still long enough to rest, and
// pieces of work appearing around it: a section's trigger switched on, and an object holding one
// switched on. Each is entered at once, on both sides, without the reach moving.
TEST_F(TriggerContactsTest, TriggersAppearingAroundAReachThatRestsAreEnteredAtOnce) {
    auto* reach = GameObject::Create("reach");
    reach->AddComponent<Rigidbody>()->SetIsKinematic(true);
    reach->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Record(reach);
    auto* wall = Box("wall", {0.5f, 0, 0}, {1, 1, 1}, true);
    auto* wallBox = wall->GetComponent<BoxCollider>();
    wallBox->SetEnabled(false);
    auto* stage = GameObject::Create("stage");
    stage->SetActive(false);
    auto* slab = Box("slab", {0, -0.4f, 0.3f}, {2, 0.2f, 2}, true);
    slab->transform().SetParent(&stage->transform());
    Steps(60);
    EXPECT_TRUE(log.empty());

    wallBox->SetEnabled(true);
    Steps(1);
    stage->SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"61 reach enter wall", "62 reach enter slab"}));
}

TEST_F(TriggerContactsTest, DestroyedObjectNeverGetsACallback) {
    Record(Box("zone", {0, 0, 0}, {1, 1, 1}, true));
    auto* unit = Unit();
    Record(unit);
    Steps(25);
    ASSERT_EQ(log.size(), 2u);
    Destroy(unit);
    Steps(30);
    EXPECT_EQ(log.size(), 2u) << "no exit for a destroyed unit, on either side";

    // Destroyed in the very step it would enter.
    log.clear();
    auto* late = Unit("late");
    Record(late);
    Steps(20);
    DestroyImmediate(late);
    Steps(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, CallbackThatDestroysTheOtherSideStopsItsDelivery) {
    struct Killer : Component {
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
    };
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->AddComponent<Killer>();
    auto* unit = GameObject::Create("unit");
    unit->AddComponent<CharacterController>();
    Record(unit);
    Steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(physics().triggerContactCount(), 0);
}

TEST_F(TriggerContactsTest, OnlyPairsWithAMovingPartyAndCollidingLayersCount) {
    // Two static boxes never meet, trigger or not.
    Record(Box("zone", {0, 0, 0}, {2, 2, 2}, true));
    Record(Box("wall", {0, 0, 0}, {1, 1, 1}));
    // A controller on a layer the matrix keeps apart from the zone's.
    auto* ghost = GameObject::Create("ghost");
    ghost->SetLayer(9);
    ghost->AddComponent<CharacterController>();
    physics().IgnoreLayerCollision(0, 9);
    Steps(2);
    EXPECT_TRUE(log.empty());

    // Moving it onto a colliding layer at run time brings the contact.
    ghost->SetLayer(0);
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"3 zone enter ghost"});
}

TEST_F(TriggerContactsTest, TwoCollidersOfOneObjectAreTwoContactsInRegistrationOrder) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    Record(zone);
    for (const char* name : {"c", "a", "b"}) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<SphereCollider>();
        if (std::string(name) == "a") go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    }
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1 zone enter c", "1 zone enter a", "1 zone enter a",
                                             "1 zone enter b"}));
}

TEST_F(TriggerContactsTest, ExitIsExactForShapesThatSlideApartSlowly) {
    // A sphere creeping past the corner of a rotated box: the step the shapes part is the exit step.
    auto* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, true);
    zone->transform().SetEulerAngles({0, 45, 0});
    Record(zone);
    auto* ball = GameObject::Create("ball");
    ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.25f);
    const float corner = std::sqrt(0.5f);  // the box's corner along +x
    for (int i = 0; i < 40; ++i) {
        float x = corner + 0.25f - 0.1f + 0.005f * static_cast<float>(i);
        ball->transform().SetPosition({x, 0, 0});
        Steps(1);
        bool inside = x < corner + 0.25f - 1e-3f;
        bool outside = x > corner + 0.25f + 1e-3f;
        if (inside) {
            EXPECT_EQ(physics().triggerContactCount(), 1) << "x " << x;
        }
        if (outside) {
            EXPECT_EQ(physics().triggerContactCount(), 0) << "x " << x;
        }
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].substr(log[1].find(' ') + 1), "zone exit ball");
}

// A tap that leaves one level for the next (its handler runs while input is handled, before the frame's
// physics) destroys the old level and builds the new one in the same place: the old level's objects are
// gone before the step, so nothing of it walks into the new level's zones.
TEST_F(TriggerContactsTest, AnObjectDestroyedWhileInputIsHandledTakesNoPartInThatFramesStep) {
    auto* old = Unit("oldUnit");
    old->transform().SetPosition({0, 0, 0});
    Record(old);
    Steps(1);
    Ref<GameObject> oldRef(old);
    GameObject* zone = nullptr;
    auto tap = world.OnPhase(Phase::Input, 0, [&] {
        if (zone) return;
        Destroy(old);
        zone = Box("newZone", {0, 0, 0}, {2, 2, 2}, true);
        Record(zone);
    });
    Steps(2);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(oldRef);

    auto* next = Unit("newUnit");
    next->transform().SetPosition({0, 0, 0});
    Record(next);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"4 newZone enter newUnit", "4 newUnit enter newZone"}));
}

}  // namespace
}  // namespace physics_test
