#include "PhysicsTestWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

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

}  // namespace
}  // namespace physics_test
