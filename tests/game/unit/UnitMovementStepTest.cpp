/*
 * Pins down the movement step and the components around it: when a direction counts as walking,
 * how velocity is smoothed and gravity added, and what disabling, deactivating, boosting,
 * teleporting and destroying do. Direction changes raise their events inside the call, while
 * velocity and position follow when the world is stepped, so some checks come straight after a
 * call and others after Frames. Tests that need the unit to stand call Ground and, where it
 * matters, step a few frames first.
 */
#include "UnitFixture.h"

#include "engine/core/Log.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovementParticles.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"
#include "game/unit/movement/UnitTeleportation.h"

#include <memory>
#include <string>
#include <vector>

namespace unittest {
namespace {

using engine::Vector3;

class UnitMovementStepTest : public UnitFixture {
protected:
    void Record(game::UnitMovement* m) {
        c += m->Started.Subscribe([this] { events.push_back("started"); });
        c += m->Stopped.Subscribe([this] { events.push_back("stopped"); });
    }
    std::vector<std::string> events;
    // Declared after events, so it is destroyed first, before the vector its callbacks write to.
    engine::Connections c;
};

// Its squared length is 0.001f exactly in float arithmetic, so the threshold itself is what is tested.
const Vector3 kAtThreshold{0.01f, 0, 0.0300000012f};

TEST_F(UnitMovementStepTest, TheThresholdDecidesStartAndStopAndTheSameDirectionStartsOnce) {
    ASSERT_EQ(glm::dot(kAtThreshold, kAtThreshold), 0.001f);
    Ground();
    auto* m = MakeUnit();
    Record(m);

    m->SetMovementDirection(kAtThreshold);
    EXPECT_TRUE(events.empty()) << "squared length exactly 0.001 is not walking";
    m->SetMovementDirection({1, 0, 0});
    m->SetMovementDirection({1, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_TRUE(m->Moving);

    // The comparison is strict in both cases: 0.001 neither starts a walk nor keeps one going.
    m->SetMovementDirection(kAtThreshold);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
    EXPECT_FALSE(m->Moving);
    Frames(1);
    EXPECT_EQ(m->TargetVelocity(), Vector3(0, 0, 0)) << "a direction at the threshold gives no target velocity";
    EXPECT_EQ(m->Direction(), kAtThreshold) << "the direction is stored as given";
}

TEST_F(UnitMovementStepTest, WalksTowardTheDirectionWithSmoothingUpToItsSpeed) {
    Ground();
    auto* m = MakeUnit({0, 1.0f, 0}, 4);
    Frames(10);  // settle on the ground
    m->SetMovementDirection({0, 0, 1});
    Frames(1);
    EXPECT_EQ(m->TargetVelocity(), Vector3(0, 0, 4));
    float first = m->SmoothedVelocity().z;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 4) << "the velocity is smoothed, not set";
    Frames(60);
    EXPECT_NEAR(m->Velocity().z, 4, 0.05f);
    EXPECT_NEAR(m->Velocity().y, 0, 1e-3f) << "gravity into the ground moves nothing";
    // Sixty-one frames at the full 4 units per second would cover 4.88, so the bound leaves about
    // 1.4 units for the smoothed start.
    EXPECT_GT(unit->transform().position().z, 3.5f);

    m->SetMovementDirection({0, 0, 0});
    Frames(60);
    EXPECT_EQ(m->Velocity(), Vector3(0, 0, 0)) << "the smoothing dies out and the controller stops dead";
}

TEST_F(UnitMovementStepTest, WithoutGroundTheUnitSinksAtTheConstantSpeedOfGravity) {
    auto* m = MakeUnit({0, 50, 0});
    // Read from the physics service instead of written as a number, so the test holds for another
    // gravity setting; with zero the checks below would prove nothing.
    float g = glm::length(physics().gravity());
    ASSERT_GT(g, 0);
    Frames(1);
    EXPECT_NEAR(m->Velocity().y, -g, 1e-3f);
    Frames(50);
    EXPECT_NEAR(m->Velocity().y, -g, 1e-3f) << "not accelerating: gravity is added as a velocity";
    // Fifty-one frames are 1.02 s, and at constant speed the drop is simply g times that time.
    EXPECT_NEAR(unit->transform().position().y, 50 - g * kDt * 51, 1e-2f);
}

TEST_F(UnitMovementStepTest, ADisabledUnitStillReportsStartAndStopButStandsAndResumesFromRest) {
    Ground();
    auto* m = MakeUnit();
    Record(m);
    int enabledCalls = 0, disabledCalls = 0;
    c += m->OnEnabled.Subscribe([&] { ++enabledCalls; });
    c += m->OnDisabled.Subscribe([&] { ++disabledCalls; });
    Frames(10);
    m->SetMovementDirection({1, 0, 0});
    Frames(20);
    // There has to be some speed to lose, or the zeros checked after disabling would prove
    // nothing.
    ASSERT_GT(m->SmoothedVelocity().x, 1);

    m->SetEnabled(false);
    m->SetEnabled(false);
    EXPECT_EQ(disabledCalls, 2) << "every write is reported, changed or not";
    Vector3 at = unit->transform().position();
    Frames(5);
    EXPECT_EQ(unit->transform().position(), at);
    EXPECT_EQ(m->TargetVelocity(), Vector3(0, 0, 0));
    EXPECT_EQ(m->SmoothedVelocity(), Vector3(0, 0, 0));
    // Directions are still taken in while disabled: the second call sets what the unit walks
    // toward once it is enabled again, without a new call.
    m->SetMovementDirection({0, 0, 0});
    m->SetMovementDirection({0, 0, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped", "started"}));

    m->SetEnabled(true);
    EXPECT_EQ(enabledCalls, 1);
    Frames(1);
    EXPECT_GT(m->SmoothedVelocity().z, 0);
    EXPECT_LT(m->SmoothedVelocity().z, 4) << "resumes from a smoothed velocity of zero";
}

TEST_F(UnitMovementStepTest, ManualMoveLeavesTheStepToWhoeverSteers) {
    Ground();
    auto* m = MakeUnit();
    m->manualMove = true;
    m->SetMovementDirection({1, 0, 0});
    Vector3 at = unit->transform().position();
    Frames(5);
    EXPECT_EQ(unit->transform().position().x, at.x);
    // Called outside the world step, so this one call has to carry the unit by itself.
    m->Move();
    EXPECT_GT(unit->transform().position().x, at.x);
}

TEST_F(UnitMovementStepTest, AUnitSwitchedOffMidWalkStopsAndComesBackStanding) {
    Ground();
    auto* m = MakeUnit();
    Record(m);
    Frames(5);
    m->SetMovementDirection({1, 0, 0});
    Frames(10);
    unit->SetActive(false);
    // Deactivation raises Stopped within the call, before a frame runs, so listeners are not left
    // believing the unit still walks.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
    EXPECT_FALSE(m->Moving);
    unit->SetActive(true);
    Vector3 at = unit->transform().position();
    Frames(10);
    EXPECT_NEAR(unit->transform().position().x, at.x, 1e-4f) << "no direction is left over from before";
}

TEST_F(UnitMovementStepTest, AMissingControllerIsReportedOnceAndNothingMoves) {
    engine::LogCapture log;
    // Built by hand because MakeUnit would add the controller. Gravity does not move it either,
    // and three frames still give one error.
    auto* go = engine::GameObject::Create("bare");
    auto* m = go->AddComponent<game::UnitMovement>();
    m->Speed = 3;
    m->SetMovementDirection({1, 0, 0});
    Frames(3);
    EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(UnitMovementStepTest, ATimedBoostLocksTheSpeedUntilItEnds) {
    auto* m = MakeUnit({0, 1, 0}, 4);
    // Speed differs from the initial 4 so that the end of the boost can tell the two apart: the
    // values go 5, 6, 9 and then 4, not back to 5 or 6.
    m->Speed = 5;
    auto* regulator = unit->AddComponent<game::UnitMovementStatsRegulator>();
    regulator->SetSpeed(6);
    EXPECT_EQ(m->Speed, 6);
    regulator->ActivateBoost(9);
    regulator->SetSpeed(7);
    regulator->ActivateBoost(12);
    EXPECT_EQ(m->Speed, 9) << "a second boost and a permanent booster both wait";
    EXPECT_TRUE(regulator->Boosted);
    regulator->DeactivateBoost();
    EXPECT_EQ(m->Speed, 4) << "back to the initial speed until a permanent booster writes its own";
    EXPECT_FALSE(regulator->Boosted);
}

TEST_F(UnitMovementStepTest, TeleportPlacesTheUnitWithItsParticlesHiddenOnTheWay) {
    Ground();
    MakeUnit();
    auto* particles = engine::GameObject::Create("dust", &unit->transform());
    auto* teleport = unit->AddComponent<game::UnitTeleportation>();
    teleport->movementParticles = particles;
    std::vector<bool> seen;
    // Records the dust object being switched off and on. seen is assigned after AddComponent
    // returns, so an enabling during the add finds null and leaves no entry.
    struct Probe : engine::Component {
        std::vector<bool>* seen = nullptr;
        void OnDisable() override { if (seen) seen->push_back(false); }
        void OnEnable() override { if (seen) seen->push_back(true); }
    };
    particles->AddComponent<Probe>()->seen = &seen;
    teleport->Teleport({10, 1, -3});
    EXPECT_EQ(unit->transform().position(), Vector3(10, 1, -3));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(unit->GetComponent<engine::CharacterController>()->enabled());
    // Stepping on shows that the controller keeps the new place and does not pull the unit back.
    Frames(10);
    EXPECT_NEAR(unit->transform().position().x, 10, 1e-3f);
    particles->GetComponent<Probe>()->seen = nullptr;  // the fixture's world outlives this test's locals
}

}  // namespace
}  // namespace unittest

namespace unittest {
namespace {

class UnitLifetimeTest : public UnitFixture {};

TEST_F(UnitLifetimeTest, ADestroyedUnitReportsItselfOnce) {
    MakeUnit();
    auto* root = unit->AddComponent<game::Unit>();
    EXPECT_EQ(root->UnitMovement.Get(), unit->GetComponent<game::UnitMovement>()) << "found on its own object";
    std::vector<game::Unit*> reported;
    auto c = root->OnDestroyed.Subscribe([&](game::Unit& u) { reported.push_back(&u); });
    engine::Destroy(unit);
    EXPECT_TRUE(reported.empty()) << "destroying waits for the end of the frame";
    Frames(1);
    // Just the addresses are compared; root belongs to a destroyed object by now and must not be
    // dereferenced.
    EXPECT_EQ(reported, std::vector<game::Unit*>{root});
}

TEST_F(UnitLifetimeTest, WalkParticlesShowWhileTheMovementIsEnabled) {
    engine::Resources::SetRoot(STOREYLINE_FIXTURES_DIR "/units");
    auto* movement = MakeUnit();
    // Built before it is added, because its template path must be set when AddComponent brings it
    // to life. The template is looked up under the resource root in force at that moment, so the
    // test folder is swapped in just around these lines.
    auto component = std::make_unique<game::UnitMovementParticles>();
    component->particleTemplate.path = "Dust";
    auto* dust = static_cast<game::UnitMovementParticles*>(unit->AddComponent(std::move(component)));
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    auto* particle = dust->particle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->transform().parent(), &unit->transform()) << "no parent given: under the unit";
    movement->SetEnabled(false);
    EXPECT_FALSE(particle->activeSelf());
    movement->SetEnabled(true);
    EXPECT_TRUE(particle->activeSelf());
    // Just the component goes; the particle object under the unit lives on, which is why it can
    // still be queried below.
    engine::DestroyImmediate(dust);
    movement->SetEnabled(false);  // must not reach the destroyed component
    EXPECT_TRUE(particle->activeSelf());
}

}  // namespace
}  // namespace unittest
