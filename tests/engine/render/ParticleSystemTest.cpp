#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* System(bool playOnAwake = false) {
        auto* go = GameObject::Create("Dust");
        go->SetActive(false);  // configured before it wakes, as a template would be
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->duration = 0.5f;
        ps->startLifetime = 0.3f;
        ps->rateOverTime = 20;
        ps->burstCount = 5;
        connection = ps->stopped.Subscribe([this] { ++stops; });
        go->SetActive(true);
        return ps;
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    World world;
    Connection connection;
    int stops = 0;
};

TEST_F(ParticleSystemTest, ARunEmitsItsBurstAndRateThenReportsTheStopOnceTheLastParticleHasGone) {
    auto* ps = System();
    ps->startSpeed = 1;
    ps->speedVariation = 0;
    ps->shape = ParticleShape::Point;
    ps->gameObject().transform().SetEulerAngles({-90, 0, 0});  // forward turned to +Y
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(10);  // 0.2 s: the burst and four from the rate, none dead yet
    EXPECT_EQ(ps->particleCount(), 9);
    for (auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, 1, 1e-4f);
        EXPECT_NEAR(p.position.y, p.age, 1e-4f);
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
    }
    Frames(15);  // past the run's end: emitting is over, the last particles still fly
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(stops, 0);
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stops, 1);
    Frames(20);
    EXPECT_EQ(stops, 1);
    // Ten from the rate over the half second, plus the burst.
    ps->startLifetime = 5;
    ps->Play();
    Frames(25);
    EXPECT_EQ(ps->particleCount(), 15);
}

// A rate over distance emits for the way the emitter travels, and nothing while it stands.
TEST_F(ParticleSystemTest, ARateOverDistanceEmitsForTheWayTravelledOnly) {
    auto* ps = System();
    ps->rateOverTime = 0;
    ps->burstCount = 0;
    ps->loop = true;
    ps->startLifetime = 100;
    ps->rateOverDistance = 5;
    ps->gameObject().transform().SetPosition({7, 0, 7});
    ps->Play();
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0) << "standing";
    for (int i = 1; i <= 10; ++i) {
        ps->gameObject().transform().SetPosition({7 + 0.2f * static_cast<float>(i), 0, 7});
        Frames(1);
    }
    EXPECT_EQ(ps->particleCount(), 10) << "two metres at five a metre";
    ps->Stop();
    ps->gameObject().transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10) << "a stopped emitter leaves no trail";
}

TEST_F(ParticleSystemTest, StoppingKeepsOrClearsTheParticlesAndSwitchingOffIsNoStop) {
    auto* ps = System();
    ps->loop = true;
    ps->Play();
    Frames(40);  // loops keep going, a burst per cycle
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(stops, 0);

    ps->Stop();
    int alive = ps->particleCount();
    EXPECT_GT(alive, 0);
    Frames(1);
    EXPECT_EQ(stops, 0);
    Frames(20);
    EXPECT_EQ(stops, 1);

    ps->Play();
    ps->StopAndClear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stops, 1);  // raised from the frame loop, not inside the call
    Frames(1);
    EXPECT_EQ(stops, 2);

    ps->Play();
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(5);
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndTheCapHoldsUnderAHighRate) {
    auto* ps = System(true);
    EXPECT_TRUE(ps->isPlaying());
    ps->maxParticles = 12;
    ps->rateOverTime = 10000;
    ps->startLifetime = 5;
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 12);

    // Reactivated (taken from a pool) it plays afresh.
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, SizeAndColourBlendOverALifeAndGravityPullsDown) {
    auto* ps = System();
    ps->startSize = 1;
    ps->endSize = 0;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->gravityModifier = 1;
    ps->startSpeed = 0;
    ps->startLifetime = 1;
    ps->rateOverTime = 0;
    ps->burstCount = 1;
    ps->Play();
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(ps->SizeAt(p), 0.5f, 1e-4f);
    Color c = ps->ColorAt(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_LT(p.position.y, -1);
}

}  // namespace
