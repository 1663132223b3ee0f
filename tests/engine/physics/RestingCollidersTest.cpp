#include "PhysicsTestWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <functional>

namespace physics_test {
namespace {

// Colliders that do not move rest between steps; whatever wakes them must give the same contacts as if
// they had been refreshed every step.
class RestingCollidersTest : public PhysicsTest {
protected:
    GameObject* StandingUnit(Vector3 pos) {
        auto* go = GameObject::Create("unit");
        go->transform().SetPosition(pos);
        go->AddComponent<CharacterController>();
        return go;
    }
    size_t awake() { return physics().impl().awake.size(); }
};

TEST_F(RestingCollidersTest, StaticCollidersLeaveTheStepAndMovingOnesStay) {
    for (int i = 0; i < 50; ++i) Box("block", {static_cast<float>(i) * 3, 0, 10}, {1, 1, 1});
    Box("zone", {0, 0, -10}, {1, 1, 1}, true);
    StandingUnit({0, 0, 0});
    Steps(2);
    EXPECT_EQ(awake(), 1u);  // only the controller
    int active = 0;
    for (auto& [id, p] : physics().impl().colliders) active += p->object->isActive() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

// Each case rests first, then changes what a resting trigger is, and expects the contact on that very step.
TEST(RestingColliders, ARestingTriggerWokenByAChangeMeetsAStandingUnit) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    using Change = std::function<void(GameObject& zone, GameObject& holder)>;
    struct Case {
        const char* what;
        Change setup, change;
    };
    Change nothing = [](GameObject&, GameObject&) {};
    std::vector<Case> cases = {
        {"moved onto the unit", nothing, [](GameObject& z, GameObject&) { z.transform().SetPosition({0, 0, 0}); }},
        {"its parent moved", nothing, [](GameObject&, GameObject& h) { h.transform().SetPosition({-20, 0, 0}); }},
        {"grown over the unit", nothing,
         [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetSize({50, 2, 2}); }},
        {"its layer now meets the unit's",
         [](GameObject& z, GameObject&) {
             z.transform().SetPosition({0, 0, 0});
             z.SetLayer(4);
         },
         [](GameObject& z, GameObject&) { z.SetLayer(0); }},
    };
    for (auto& c : cases) {
        World world;
        world.Service<PhysicsWorld>().IgnoreLayerCollision(0, 4);
        std::vector<std::string> log;
        int step = 0;
        auto* holder = GameObject::Create("holder");
        auto* zone = GameObject::Create("zone", &holder->transform());
        zone->transform().SetLocalPosition({20, 0, 0});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        auto* recorder = zone->AddComponent<Recorder>();
        recorder->log = &log;
        recorder->step = &step;
        GameObject::Create("unit")->AddComponent<CharacterController>();
        c.setup(*zone, *holder);
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i, ++step) world.Step(world.fixedDeltaTime());
        };
        steps(5);
        ASSERT_TRUE(log.empty()) << c.what;
        c.change(*zone, *holder);
        steps(1);
        EXPECT_EQ(log, std::vector<std::string>{"5 zone enter unit"}) << c.what;
        zone->transform().SetPosition({100, 0, 0});
        steps(1);
        EXPECT_EQ(log.back(), "6 zone exit unit") << c.what;
    }
}

TEST_F(RestingCollidersTest, AMovedRestingBlockStopsAControllerAndAnswersRays) {
    auto* block = Box("block", {0, 0, 10}, {1, 4, 1});
    auto* cc = StandingUnit({0, 0, 0})->GetComponent<CharacterController>();
    Steps(5);
    block->transform().SetPosition({3, 0, 0});
    cc->Move({5, 0, 0});
    EXPECT_LT(cc->transform().position().x, 3.0f);
    auto hit = physics().Raycast({0, 0, 5}, {0, 0, 1}, 100, kDefaultRaycastLayers);
    EXPECT_FALSE(hit.has_value());
    hit = physics().Raycast({3, 0, -5}, {0, 0, 1}, 100, kDefaultRaycastLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), block);
}

// Bodies that came to rest leave Bullet's lists of bodies (none of them is stepped) and keep their contacts:
// no exit from the trigger they lie in, which still hears them stay, no exit from the ground, and rays find
// them. A body dropped onto one, a push or a move takes it back, and it moves as a sleeping body would.
TEST_F(RestingCollidersTest, BodiesAtRestLeaveTheStepKeepTheirContactsAndComeBackWhenTouched) {
    std::vector<std::string> log;
    auto record = [&](GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->step = &step;
        return go;
    };
    struct Stays : Component {
        int count = 0;
        void OnTriggerStay(Collider&) override { ++count; }
    };
    record(Box("ground", {0, -0.5f, 0}, {40, 1, 40}));
    auto* stays = record(Box("zone", {0, 1, 0}, {30, 2, 30}, true))->AddComponent<Stays>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        auto* go = record(Box("crate", {-10 + 4 * static_cast<float>(i), 0.25f, 0}, {1, 0.5f, 1}));
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    auto stepped = [&] { return physics().impl().dynamics.stepped(); };
    Steps(300);
    ASSERT_EQ(stepped(), 0) << "all asleep and parked";
    const int contacts = physics().collisionContactCount();
    EXPECT_EQ(contacts, 6);
    log.clear();
    stays->count = 0;
    Steps(20);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(stays->count, 20 * 6);
    EXPECT_EQ(physics().collisionContactCount(), contacts);
    auto hit = physics().Raycast({-10, 5, 0}, {0, -1, 0}, 10, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), &bodies[0]->gameObject());

    const Vector3 untouched = bodies[4]->transform().position();
    // Dropped onto: the crate under the ball is taken back and hears the hit; the others stay parked.
    auto* ball = GameObject::Create("ball");
    ball->transform().SetPosition({-10, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Rigidbody>();
    record(ball);
    auto hitByBall = [&] {
        return std::any_of(log.begin(), log.end(), [](auto& l) { return l.find("crate hit ball") != l.npos; });
    };
    for (int i = 0; i < 60 && !hitByBall(); ++i) Steps(1);
    EXPECT_TRUE(hitByBall());
    EXPECT_FALSE(bodies[0]->IsSleeping());
    EXPECT_TRUE(bodies[1]->IsSleeping());
    // Pushed, and moved: both leave where they lay, and the moved one falls back onto the ground.
    bodies[2]->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    bodies[3]->transform().SetPosition({2, 3, 0});
    Steps(60);
    EXPECT_GT(bodies[2]->transform().position().z, 0.5f);
    EXPECT_NEAR(bodies[3]->transform().position().y, 0.25f, 0.05f);
    EXPECT_TRUE(bodies[4]->IsSleeping());
    EXPECT_EQ(bodies[4]->transform().position(), untouched);
}

// Writes solid contacts that end too.
struct ExitRecorder : Recorder, ICollisionExitHandler {
    void OnCollisionExit(const Collision& c) override { Write("unhit", *c.collider); }
};

// Crates at rest on the ground, inside a zone, parked: what sweeps over them or changes them must give the
// contacts a step over every pair would.
class ParkedCratesTest : public RestingCollidersTest {
public:
    void SetUp() override {
        Record(Box("ground", {0, -0.5f, 0}, {60, 1, 60}));
        Record(Box("zone", {0, 1, 0}, {50, 2, 50}, true));
        for (int i = 0; i < 12; ++i) {
            auto* go = Record(Box(fmt::format("crate{}", i), {-11 + 2 * static_cast<float>(i), 0.25f, 0}, {1, 0.5f, 1}));
            crates.push_back(go->AddComponent<Rigidbody>());
        }
        Steps(300);
        ASSERT_EQ(stepped(), 0) << "all asleep and parked";
        ASSERT_EQ(physics().collisionContactCount(), 12);
        ASSERT_EQ(physics().triggerContactCount(), 12);
        log.clear();
    }
    GameObject* Record(GameObject* go) {
        auto* r = go->AddComponent<ExitRecorder>();
        r->log = &log;
        r->step = &step;
        return go;
    }
    int stepped() { return physics().impl().dynamics.stepped(); }
    size_t Count(const std::string& what) {
        return static_cast<size_t>(
            std::count_if(log.begin(), log.end(), [&](auto& l) { return l.find(what) != l.npos; }));
    }
    // Lines naming both.
    size_t Count(const std::string& what, const std::string& also) {
        return static_cast<size_t>(std::count_if(log.begin(), log.end(), [&](auto& l) {
            return l.find(what) != l.npos && l.find(also) != l.npos;
        }));
    }
    GameObject* MakeBox(const std::string& name, Vector3 pos, Vector3 size) { return Box(name, pos, size); }
    std::vector<std::string> log;
    std::vector<Rigidbody*> crates;
    GameObject* platform = nullptr;
};

// The builder's pick-up reach over money lying about: a trigger, with or without a body, or under a walking
// unit, meets each crate it passes over and leaves it, and nothing else hears a thing.
TEST_F(ParkedCratesTest, ATriggerSweptOverParkedCratesMeetsAndLeavesEachOfThem) {
    enum class Sweeper { Bodiless, Kinematic, UnderAUnit };
    for (Sweeper kind : {Sweeper::Bodiless, Sweeper::Kinematic, Sweeper::UnderAUnit}) {
        log.clear();
        GameObject* mover = GameObject::Create("mover");
        // Clear of the ground, over the crates.
        mover->transform().SetPosition({-14, 0.35f, 0});
        GameObject* sweeper = mover;
        if (kind == Sweeper::UnderAUnit) {
            mover->transform().SetPosition({-14, 5, 0});
            mover->AddComponent<CharacterController>();
            sweeper = GameObject::Create("reach", &mover->transform());
            sweeper->transform().SetLocalPosition({0, -4.65f, 0});
        }
        auto* box = sweeper->AddComponent<BoxCollider>();
        box->SetSize({1, 0.5f, 1});
        box->SetIsTrigger(true);
        if (kind == Sweeper::Kinematic) sweeper->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* recorder = sweeper->AddComponent<Recorder>();
        recorder->log = &log;
        recorder->step = &step;
        for (int i = 0; i < 280; ++i) {
            mover->transform().SetPosition(mover->transform().position() + Vector3(0.1f, 0, 0));
            Steps(1);
        }
        mover->transform().SetPosition({100, 0, 100});
        Steps(2);
        const int what = static_cast<int>(kind);
        EXPECT_EQ(Count(sweeper->name() + " enter crate"), 12u) << what;
        EXPECT_EQ(Count(sweeper->name() + " exit crate"), 12u) << what;
        EXPECT_EQ(Count("enter " + sweeper->name(), "crate"), 12u) << what;
        EXPECT_EQ(Count("exit " + sweeper->name(), "crate"), 12u) << what;
        for (auto& l : log)
            EXPECT_TRUE(l.find(sweeper->name()) != l.npos || l.find("mover") != l.npos) << what << ": " << l;
        for (auto* crate : crates) EXPECT_TRUE(crate->IsSleeping()) << what << ": a trigger moves nothing";
        EXPECT_EQ(stepped(), kind == Sweeper::Kinematic ? 1 : 0) << what << ": only the sweeper's own body";
        EXPECT_EQ(physics().collisionContactCount(), 12) << what;
        Destroy(mover);
        Steps(1);
    }
}

// Whatever may move a parked crate takes it back into the step; the crates nobody touched lie on, and the
// held contacts of the one changed end or go on as they would have.
TEST_F(ParkedCratesTest, WhatMayMoveAParkedCrateTakesItBackAndOnlyIt) {
    struct Case {
        const char* what;
        std::function<void(ParkedCratesTest&, Rigidbody&)> change;
        int groundExits;  // -1: either way
    };
    std::vector<Case> cases = {
        {"a push", [](ParkedCratesTest&, Rigidbody& b) { b.AddForce({0, 4, 0}, ForceMode::VelocityChange); }, 1},
        {"a velocity", [](ParkedCratesTest&, Rigidbody& b) { b.SetVelocity({0, 4, 0}); }, 1},
        {"a teleport",
         [](ParkedCratesTest&, Rigidbody& b) { b.transform().SetPosition(b.transform().position() + Vector3(0, 1, 0)); },
         1},
        {"grown into the ground",
         [](ParkedCratesTest&, Rigidbody& b) { b.gameObject().GetComponent<BoxCollider>()->SetSize({1, 1.5f, 1}); }, -1},
        {"a platform lowered onto it",
         [](ParkedCratesTest& t, Rigidbody& b) {
             t.platform = t.MakeBox("platform", b.transform().position() + Vector3(0, 1.0f, 0), {1.5f, 0.2f, 1.5f});
             t.platform->AddComponent<Rigidbody>()->SetIsKinematic(true);
         },
         -1},
        {"woken", [](ParkedCratesTest&, Rigidbody& b) { b.WakeUp(); }, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Rigidbody& crate = *crates[i];
        const Vector3 others = crates[11]->transform().position();
        log.clear();
        platform = nullptr;
        cases[i].change(*this, crate);
        bool back = false;
        for (int s = 0; s < 40; ++s) {
            if (platform) platform->transform().SetPosition(platform->transform().position() - Vector3(0, 0.02f, 0));
            Steps(1);
            back = back || !crate.IsSleeping();
        }
        EXPECT_TRUE(back) << cases[i].what;
        const std::string name = crate.gameObject().name();
        if (cases[i].groundExits >= 0) {
            EXPECT_EQ(Count(name + " unhit ground"), static_cast<size_t>(cases[i].groundExits)) << cases[i].what;
        }
        EXPECT_EQ(Count(name + " exit zone"), 0u) << cases[i].what;
        EXPECT_EQ(crates[11]->transform().position(), others) << cases[i].what;
        EXPECT_TRUE(crates[11]->IsSleeping()) << cases[i].what;
        for (auto& l : log)
            EXPECT_TRUE(l.find(name) != l.npos || l.find("platform") != l.npos) << cases[i].what << ": " << l;
        if (platform) Destroy(platform);
        Steps(200);
    }
    EXPECT_EQ(physics().triggerContactCount(), 12);
}

// Switched off and on while parked: the contacts go without a word and come back with one; a listener added
// to a resting crate hears it stay from the next step.
TEST_F(ParkedCratesTest, AParkedCrateSwitchedOffAndOnAndOneThatGainsAListener) {
    auto* collider = crates[3]->gameObject().GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(physics().collisionContactCount(), 11);
    EXPECT_EQ(physics().triggerContactCount(), 11);
    collider->SetEnabled(true);
    Steps(3);
    EXPECT_EQ(Count("crate3 enter zone"), 1u);
    EXPECT_EQ(Count("crate3 hit ground"), 1u);
    EXPECT_EQ(physics().collisionContactCount(), 12);
    EXPECT_EQ(physics().triggerContactCount(), 12);

    struct Stays : Component {
        int count = 0;
        void OnTriggerStay(Collider&) override { ++count; }
    };
    Steps(300);
    ASSERT_EQ(stepped(), 0);
    auto* stays = crates[7]->gameObject().AddComponent<Stays>();
    Steps(10);
    EXPECT_EQ(stays->count, 10);
    auto* zoneStays = world.Find("zone")->AddComponent<Stays>();
    Steps(10);
    EXPECT_EQ(zoneStays->count, 120);
}

}  // namespace
}  // namespace physics_test
