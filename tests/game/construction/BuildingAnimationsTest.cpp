/*
 * Checks the tweens and particles of building pieces on bare objects placed by At. A test starts
 * an effect, moves time on with Frames or Seconds, and compares position, scale or duration with
 * the values in the settings. Setting the time scale to 0 during a wait shows that a delay runs on
 * real time. Some checks come before the first frame, because part of an effect is applied as soon
 * as it is called.
 */
#include "ConstructionFixture.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/construction/sections/Segment.h"

#include <glm/geometric.hpp>
#include <vector>

namespace constructiontest {

using engine::Vector3;

class BuildingAnimationsTest : public ConstructionFixture {
protected:
    // Returns the transform of a new object at that world position; the object has no other
    // component until a test adds one.
    engine::Transform& At(const char* name, Vector3 p) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(p);
        return go->transform();
    }
};

TEST_F(BuildingAnimationsTest, TheJumpIsClampedAtBothEndsOfTheHeightDifference) {
    struct Case {
        float processorY;
        float power;
        float durationFactor;
    };
    const float p = animationSettings.JumpPower;
    // The slab lies at height 0, so processorY is the height difference. Power is its absolute
    // value plus JumpPower, with no upper limit: -3.5 gives 3.5 + p. The duration factor is held
    // between 0.3 and 1: heights 0 and 1 both give 0.3, 3.5 in either direction gives 0.5, and 14
    // and -30 both give 1.
    for (const Case& c : std::vector<Case>{{0, p, 0.3f}, {1, 1 + p, 0.3f}, {3.5f, 3.5f + p, 0.5f},
                                            {-3.5f, 3.5f + p, 0.5f}, {14, 14 + p, 1}, {-30, 30 + p, 1}}) {
        engine::Transform& segment = At("slab", {2, 0, 1});
        engine::Transform& processor = At("processor", {-1, c.processorY, 0});
        // The call itself moves the slab to the processor, so the next check needs no frame in
        // between.
        engine::Sequence jump = animations().SegmentJump(segment, processor);
        EXPECT_EQ(segment.position(), processor.position()) << "the slab starts at the processor";
        EXPECT_NEAR(jump.Duration(), c.durationFactor * animationSettings.JumpDuration, 1e-5f) << c.processorY;
        EXPECT_NEAR(animations().JumpFor(c.processorY).power, c.power, 1e-5f);
        // The factor never exceeds 1, so the full JumpDuration and a little more outlasts the jump
        // in every case.
        Seconds(animationSettings.JumpDuration + 0.1f);
        EXPECT_NEAR(glm::distance(segment.position(), Vector3(2, 0, 1)), 0.0f, 1e-4f) << "lands at its place";
    }
}

TEST_F(BuildingAnimationsTest, TheSegmentAnimationLiftsAtOnceAndStartsHalfSizeThenSettles) {
    engine::Transform& segment = At("row", {0, 1, 0});
    // A scale other than 1 shows that the animation works from the piece's own scale: it starts
    // near 1, half of 2, and ends at 2.
    segment.SetLocalScale(Vector3(2));
    animations().SegmentAnimation(segment);
    // Checked before any frame, since the lift is part of the call and only the fall takes time.
    EXPECT_NEAR(segment.position().y, 1 + animationSettings.FallAnimationHeight, 1e-5f);
    Frames(1);
    EXPECT_LT(segment.localScale().x, 1.3f) << "the scale-up starts with the fall, from half the scale";
    Seconds(0.5f);
    EXPECT_NEAR(segment.position().y, 1, 1e-4f);
    EXPECT_NEAR(segment.localScale().x, 2, 1e-4f);
}

TEST_F(BuildingAnimationsTest, TheColumnFallFinishesTheSegmentsTweensFirstThenHopsAndLands) {
    engine::Transform& column = At("column", {0, 0.5f, 0});
    engine::Transform& piece = At("piece", {0, 2, 0});
    // The piece hangs under the column but its world height stays 2, which the later checks rely
    // on.
    piece.SetParent(&column, true);
    piece.gameObject().AddComponent<game::BuildingSegment>();
    animationSettings.FallAnimationDuration = 10;  // still running when the column falls
    animations().SegmentFallAnimation(piece);
    // The piece must be clearly above its resting height of 2 here, or finding it at 2 later would
    // not show that its fall was completed.
    ASSERT_GT(piece.position().y, 2.4f);
    animations().ColumnFallAnimation(column, {piece.gameObject().GetComponent<game::BuildingSegment>()});
    world.SetTimeScale(0);  // the delay counts real time
    Seconds(animationSettings.ColumnFallAnimationDelay);
    world.SetTimeScale(1);
    EXPECT_FALSE(engine::Tweens::IsTweening(piece)) << "killed";
    EXPECT_NEAR(piece.position().y, 2, 1e-4f) << "and completed: at its end";
    Seconds(animationSettings.ColumnFallAnimationDuration + 0.05f);
    // The column ends below where it began, lower than 0.5 by the full fall height.
    EXPECT_NEAR(column.position().y, 0.5f - animationSettings.ColumnFallAnimationHeight, 1e-4f);
}

TEST_F(BuildingAnimationsTest, ADestroyedTargetEndsItsTweensAndParticlesSilently) {
    engine::Transform& row = At("row", {0, 0, 0});
    engine::Transform& window = At("window", {0, 0, 0});
    auto& particles = container.Resolve<game::BuildingParticles>();
    animations().SegmentAnimation(row);
    animations().WindowCompetingAnimation(window, {0, 0, 3}, engine::Ease::Unset);
    particles.WallSegmentStaging(row);
    particles.SectionCompleting(window);
    // Taken as a starting point, so that only errors logged after the objects are destroyed count.
    const int errors = engine::Log::ErrorCount();
    engine::Destroy(&row.gameObject());
    engine::Destroy(&window.gameObject());
    // The wait gives delayed particles and running tweens time to meet their destroyed targets.
    Seconds(1);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_EQ(ParticlesOut(game::ParticleType::WallStaging), 0);
    EXPECT_EQ(ParticlesOut(game::ParticleType::SectionCompleting), 0);
    // Counts the tweens of the whole manager, so nothing may be left running for any object.
    EXPECT_EQ(engine::Tweens::Manager().ActiveCount(), 0);
}

TEST_F(BuildingAnimationsTest, ParticlesWaitRealTimeAndTheCompletionOneFacesBackWithTheGivenMaterial) {
    engine::Transform& window = At("window", {1, 0, 0});
    // The turn makes the offset's z run along world x, which is why the position check adds
    // SectionCompletingOffset.z to the window's x of 1.
    window.SetEulerAngles({0, 90, 0});  // forward is +x
    auto& particles = container.Resolve<game::BuildingParticles>();
    world.SetTimeScale(0);
    particles.SectionCompleting(window, engine::Color{1, 0, 0, 1});
    Seconds(particleSettings.SectionCompletingDelay);
    world.SetTimeScale(1);
    auto* spawned = world.FindObjectOfType<game::Particle>();
    ASSERT_NE(spawned, nullptr);
    ASSERT_TRUE(spawned->gameObject().activeInHierarchy());
    EXPECT_NEAR(spawned->transform().position().x, 1 + particleSettings.SectionCompletingOffset.z, 1e-4f);
    // The window looks along +x, so -1 means that the particle faces the opposite way.
    EXPECT_NEAR(spawned->transform().forward().x, -1, 1e-4f);
    EXPECT_EQ(spawned->Renderer()->startColor, (engine::Color{1, 0, 0, 1}));
    // Long enough for the particle to finish and return to the pool. The pointer found above is
    // then used again for the second run.
    Seconds(2);
    // Back in the pool and out again without a material: its own colour is back.
    particles.SectionCompleting(window);
    Seconds(particleSettings.SectionCompletingDelay);
    EXPECT_NE(spawned->Renderer()->startColor, (engine::Color{1, 0, 0, 1}));
}

}  // namespace constructiontest
