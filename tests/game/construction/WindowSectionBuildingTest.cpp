/*
 * Checks how far a window section stands from its place while it is built and how it gets back
 * there. Each test instantiates the template at a known point, initializes it and measures the
 * distance from that point. One test stages the segments one by one and lets the closing movement
 * run; the other completes the section in a single call and expects it in place without a wait.
 */
#include "ConstructionFixture.h"

#include "game/construction/sections/BuildingZone.h"
#include "game/construction/sections/WindowSection.h"

#include <glm/geometric.hpp>

namespace constructiontest {

using engine::Vector3;

class WindowSectionBuildingTest : public ConstructionFixture {
protected:
    game::WindowSection* Window(Vector3 at) {
        auto* w = Instantiate<game::WindowSection>("Templates/Construction/WindowSection");
        EXPECT_NE(w, nullptr);
        if (w) w->transform().SetPosition(at);
        return w;
    }
    static float Away(game::WindowSection& w, Vector3 place) { return glm::distance(w.transform().position(), place); }
};

TEST_F(WindowSectionBuildingTest, AWindowStandsOutWhileBuiltThenSlidesBackAndItsZoneShrinks) {
    windowSettings.PositionOffset = 0.6f;
    auto* window = Window({2, 0, 1});
    ASSERT_NE(window, nullptr);
    window->positionOffset = 3;  // ignored without the override
    window->Initialize();
    // The second call must change nothing: another shift in the same direction would put the
    // window 1.2 away instead of 0.6.
    window->Initialize();
    EXPECT_NEAR(Away(*window, {2, 0, 1}), 0.6f, 1e-4f) << "displaced once, by the settings' offset";
    EXPECT_EQ(&window->BuildingPosition(), &window->BuildingZone_->transform());
    int completions = 0;
    auto c = window->OnCompleted().Subscribe([&] { ++completions; });
    while (window->NextUnstagedSegment()) window->ProcessSegment(window->transform());
    EXPECT_TRUE(window->Completed());
    EXPECT_EQ(completions, 1);
    Seconds(particleSettings.SectionCompletingDelay);
    EXPECT_EQ(ParticlesOut(game::ParticleType::SectionCompleting), 1);
    // The slide back and the shrinking of the zone take time, so both are read after this extra
    // second.
    Seconds(1);
    EXPECT_NEAR(Away(*window, {2, 0, 1}), 0, 1e-4f);
    EXPECT_NEAR(window->BuildingZone_->transform().localScale().x, 0, 1e-4f);
}

TEST_F(WindowSectionBuildingTest, AnAutoCompletedWindowIsInPlaceAtOnce) {
    auto* window = Window({0, 0, 0});
    ASSERT_NE(window, nullptr);
    window->overridePositionOffset = true;
    window->positionOffset = 2;
    window->Initialize();
    EXPECT_NEAR(Away(*window, {0, 0, 0}), 2, 1e-4f);
    window->AutoCompleteSection();
    EXPECT_NEAR(Away(*window, {0, 0, 0}), 0, 1e-5f);
    EXPECT_TRUE(window->Completed());
    // Auto-completion leaves the staged count at 0 although the section is complete.
    EXPECT_EQ(window->StagedCount(), 0);
}

}  // namespace constructiontest
