/*
 * Builds a single wall section row by row and checks what is seen, reported and played at each
 * step. ProcessSegment is the one way to build that reports: it stages the lowest unbuilt row,
 * starts its fall and sends out its particle after a delay, while AutoCompleteSection reaches the
 * finished look without any of it. Initialize comes first in these tests, since the section is
 * processed only after it. Animations and particles are followed by letting time pass with
 * Seconds, using the durations from the fixture's settings.
 */
#include "ConstructionFixture.h"

#include "engine/core/EditorEvent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/construction/sections/WallSection.h"

#include <string>
#include <vector>

namespace constructiontest {

using game::Segment;
using game::WallSection;

class WallSectionBuildingTest : public ConstructionFixture {
protected:
    // The expectation here records a failure but does not stop the test, so callers assert on the
    // pointer again before they use it.
    WallSection* Wall() {
        auto* wall = Instantiate<WallSection>("Templates/Construction/WallSection");
        EXPECT_NE(wall, nullptr);
        return wall;
    }
    // A segment without renderers counts as not shown, so an empty list cannot pass for a visible
    // row.
    static bool Shown(Segment& s) {
        for (auto& r : s.meshRenderers)
            if (!r || !r->enabled()) return false;
        return !s.meshRenderers.empty();
    }
    // Borrows the transform of an object that must already be in the world, as these tests only
    // need some builder to pass in.
    engine::Transform& processor() { return world.FindObjectOfType<game::CoroutineProvider>()->transform(); }
};

TEST_F(WallSectionBuildingTest, EachProcessingShowsTheNextRowWithItsTweenAndParticleAndTheLastCompletesOnce) {
    WallSection* wall = Wall();
    ASSERT_NE(wall, nullptr);
    wall->Initialize();
    const int rows = wall->SegmentsCount();
    ASSERT_EQ(rows, 6);
    for (auto* s : wall->Segments()) EXPECT_FALSE(s->Staged || Shown(*s));

    std::vector<std::string> log;
    // Each entry holds the count and the completion flag as they stand during the report. The
    // first row logs "staged Row0 1", so the count already includes it, and the last logs no
    // "completed", so the flag is set only afterwards.
    auto staged = wall->OnSegmentStaged().Subscribe([&](Segment& s) {
        log.push_back("staged " + s.gameObject().name() + " " + std::to_string(wall->StagedCount()) +
                      (wall->Completed() ? " completed" : ""));
    });
    auto completed = wall->OnCompleted().Subscribe([&] { log.push_back("completed"); });
    auto editor = wall->OnCompletedEvent.AddListener([&] { log.push_back("editor event"); });

    for (int i = 0; i < rows; ++i) {
        Segment* expected = wall->NextUnstagedSegment();
        ASSERT_EQ(expected, wall->Segments()[i]) << "bottom row first";
        // Read before processing, because the row is lifted above its place as soon as it is
        // built.
        const float restY = expected->transform().position().y;
        Segment* built = wall->ProcessSegment(processor());
        ASSERT_EQ(built, expected);
        EXPECT_TRUE(built->Staged && Shown(*built));
        EXPECT_GT(built->transform().position().y, restY) << "the row falls into place from above";
        EXPECT_TRUE(engine::Tweens::IsTweening(built->transform()));
        // Taken after the row is built, so the one extra particle must come out during the delay
        // that follows.
        const int before = ParticlesOut(game::ParticleType::WallStaging);
        Seconds(particleSettings.WallSegmentStagingDelay);
        EXPECT_EQ(ParticlesOut(game::ParticleType::WallStaging), before + 1) << "row " << i;
        Seconds(animationSettings.FallAnimationDuration);
        EXPECT_NEAR(built->transform().position().y, restY, 1e-4f);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < rows; ++i) expected.push_back("staged Row" + std::to_string(i) + " " + std::to_string(i + 1));
    expected.push_back("completed");
    expected.push_back("editor event");
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(wall->Completed());

    // A finished wall has nothing left to build, and asking again changes nothing.
    EXPECT_EQ(wall->NextUnstagedSegment(), nullptr);
    EXPECT_EQ(wall->ProcessSegment(processor()), nullptr);
    EXPECT_EQ(wall->StagedCount(), rows);
    EXPECT_EQ(log.size(), expected.size());

    // Played-out particles go back to their pool.
    Seconds(2);
    EXPECT_EQ(ParticlesOut(game::ParticleType::WallStaging), 0);
}

// The listener is attached between the two calls to Initialize, so it must survive the second one
// and still hear of the row once.
TEST_F(WallSectionBuildingTest, InitialisingAgainAddsNoSecondReportPerRow) {
    WallSection* wall = Wall();
    ASSERT_NE(wall, nullptr);
    wall->Initialize();
    int reports = 0;
    auto staged = wall->OnSegmentStaged().Subscribe([&](Segment&) { ++reports; });
    wall->Initialize();
    wall->ProcessSegment(processor());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(wall->SegmentsCount(), 6);
}

TEST_F(WallSectionBuildingTest, AutoCompletionShowsEverythingSilently) {
    WallSection* wall = Wall();
    ASSERT_NE(wall, nullptr);
    wall->Initialize();
    wall->ProcessSegment(processor());
    int events = 0;
    // Subscribed after the first row was built, so these listeners would hear only what
    // auto-completion sends.
    auto a = wall->OnSegmentStaged().Subscribe([&](Segment&) { ++events; });
    auto b = wall->OnCompleted().Subscribe([&] { ++events; });
    wall->Engage();
    wall->AutoCompleteSection();
    EXPECT_TRUE(wall->Completed());
    EXPECT_TRUE(wall->Engaged()) << "completion leaves the builder's flag alone";
    // Auto-completion marks the rows as staged without counting them: the count stays at the one
    // processed row although the wall reads complete. Do not take the count as proof of
    // completion.
    EXPECT_EQ(wall->StagedCount(), 1);
    for (auto* s : wall->Segments()) EXPECT_TRUE(s->Staged && Shown(*s));
    EXPECT_EQ(events, 0);
    Seconds(1);
    EXPECT_EQ(ParticlesOut(game::ParticleType::WallStaging), 0) << "only the processed row had a particle";
}

// With no rows there is no segment to return, so both calls give null, yet the wall still
// completes, and the second call does not report it again.
TEST_F(WallSectionBuildingTest, AWallWithoutRowsCountsAsFullAndItsFirstProcessingFinishesIt) {
    auto* go = engine::GameObject::Create("empty wall");
    auto* wall = go->AddComponent<WallSection>();
    wall->Initialize();
    int completions = 0;
    auto c = wall->OnCompleted().Subscribe([&] { ++completions; });
    // This is the case of 0 out of 0, which must give 1 and not a division by zero; 1 out of 2 at
    // the end shows the ordinary ratio.
    EXPECT_EQ(game::SectionFill(wall->StagedCount(), wall->SegmentsCount()), 1.0f);
    EXPECT_EQ(wall->NextUnstagedSegment(), nullptr);
    EXPECT_EQ(wall->ProcessSegment(go->transform()), nullptr);
    EXPECT_EQ(wall->ProcessSegment(go->transform()), nullptr);
    EXPECT_TRUE(wall->Completed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game::SectionFill(1, 2), 0.5f);
}

}  // namespace constructiontest
