/*
 * Tests two helpers that follow a stage being built: the progress bar, which fills with the share
 * of staged segments and then shrinks away, and the enabler, which turns on a section's solid
 * colliders some time after completion. Stages are either activated and built, or auto-completed
 * as if restored, and the helpers must end in the same state both ways. Most checks depend on
 * timing, because filling, shrinking and enabling are all spread over time.
 */
#include "StageFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/animations/ScaleAnimation.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/stages/SectionCollidersEnabler.h"
#include "game/construction/stages/StageKinds.h"
#include "game/construction/stages/StageProgress.h"

namespace constructiontest {

class StageBarsAndCollidersTest : public StageFixture {
protected:
    // A bar under the stage, as the floor templates carry it.
    game::StageProgress* Bar(game::Stage& stage) {
        // The bar component sits on the same object it uses as progressParent, so hiding the bar
        // also switches the component's own object off.
        auto* parent = engine::GameObject::Create("Bar", &stage.transform());
        auto* bar = parent->AddComponent<game::StageProgress>();
        bar->stage = &stage;
        bar->progressParent = parent;
        bar->scaleAnimation = parent->AddComponent<game::ScaleAnimation>();
        bar->scaleAnimation->scaleDuration = 0.3f;
        bar->progressIndicator =
            engine::GameObject::Create("Fill", &parent->transform())->AddComponent<engine::Image>();
        bar->progressIndicator->fillAmount = 0;
        return bar;
    }
};

TEST_F(StageBarsAndCollidersTest, TheStageBarFillsWithBuiltSegmentsAndShrinksAwayWhenFull) {
    auto* stage = MakeStage<game::WallsStage>({"WallSection"});
    auto* bar = Bar(*stage);
    stage->Activate();
    Frames(2);
    EXPECT_FLOAT_EQ(bar->progressIndicator->fillAmount, 0);

    engine::Transform& builder = engine::GameObject::Create("builder")->transform();
    for (int i = 0; i < 3; ++i) stage->Sections[0]->ProcessSegment(builder);
    // The fill is animated: two frames after 3 of 6 segments it must have left 0 but not yet
    // reached 0.5.
    Frames(2);
    EXPECT_GT(bar->progressIndicator->fillAmount, 0.05f) << "on its way";
    EXPECT_LT(bar->progressIndicator->fillAmount, 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(bar->progressIndicator->fillAmount, 0.5f, 1e-4f) << "3 of 6";
    EXPECT_TRUE(bar->progressParent->activeSelf());

    Build(*stage->Sections[0]);
    // 0.1 s lies within the 0.3 s scaling, so the bar is already smaller but its object must stay
    // on until the scaling ends.
    Seconds(0.1f);
    EXPECT_TRUE(bar->progressParent->activeSelf()) << "still shrinking";
    EXPECT_LT(bar->transform().localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(bar->progressIndicator->fillAmount, 1, 1e-4f);
    EXPECT_FALSE(bar->progressParent->activeSelf());
}

// A stage restored finished fills at once; one without segments has nothing to show and reads full
// rather than dividing by zero.
TEST_F(StageBarsAndCollidersTest, ABarWithNothingLeftToBuildIsFullAndGoesAtOnce) {
    auto* restored = MakeStage<game::WallsStage>({"WallSection"}, "Restored");
    auto* restoredBar = Bar(*restored);
    // The bar is attached before the stage is finished, and the stage is not activated at all, as
    // with a restored one.
    restored->AutoComplete();
    auto* empty = MakeStage<game::WallsStage>({}, "Empty");
    auto* emptyBar = Bar(*empty);
    empty->Activate();
    Seconds(0.6f);
    for (auto* bar : {restoredBar, emptyBar}) {
        SCOPED_TRACE(bar->stage->gameObject().name());
        EXPECT_FLOAT_EQ(bar->progressIndicator->fillAmount, 1);
        EXPECT_FALSE(bar->progressParent->activeSelf());
    }
}

TEST_F(StageBarsAndCollidersTest, ABuiltSectionGetsItsSolidPartsAMomentAfterItIsFinished) {
    auto* stage = MakeStage<game::WallsStage>({"WallSection", "WallSection"});
    engine::BoxCollider* solids[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto& wall = stage->transform().GetChild(i)->gameObject();
        auto* solid = engine::GameObject::Create("Solid", &wall.transform());
        solids[i] = solid->AddComponent<engine::BoxCollider>();
        container.InstantiateComponent<game::SectionCollidersEnabler>(wall);
    }
    stage->Activate();
    Frames(1);
    // Only the added child collider goes off; the box on the wall's own object has to stay on.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(solids[i]->enabled());
        EXPECT_TRUE(stage->transform().GetChild(i)->gameObject().GetComponent<engine::BoxCollider>()->enabled())
            << "the builders' reach keeps finding the section";
    }

    // Time runs at half speed: 1.5 s of game time take 3 s.
    world.SetTimeScale(0.5f);
    Build(*stage->Sections[0]);
    Build(*stage->Sections[1]);
    // The second wall goes away while its delay is still running. Time then passes the end of that
    // delay, so the pending step must cope with a destroyed section. solids[1] must not be read
    // from here on.
    engine::Destroy(&stage->transform().GetChild(1)->gameObject());
    // At half speed 2.8 s are 1.4 s of game time, just short of 1.5; the next 0.3 s bring it to
    // 1.55.
    Seconds(2.8f);
    EXPECT_FALSE(solids[0]->enabled());
    Seconds(0.3f);
    EXPECT_TRUE(solids[0]->enabled());
    world.SetTimeScale(1);

    // A section that starts finished has its colliders on from the start.
    auto* restored = MakeStage<game::WallsStage>({"WallSection"}, "Restored");
    auto& wall = restored->transform().GetChild(0)->gameObject();
    auto* solid = engine::GameObject::Create("Solid", &wall.transform())->AddComponent<engine::BoxCollider>();
    // Switched off by hand, because a new collider starts enabled and the check below would pass
    // without the enabler doing anything.
    solid->SetEnabled(false);
    container.InstantiateComponent<game::SectionCollidersEnabler>(wall);
    restored->AutoComplete();
    Frames(1);
    EXPECT_TRUE(solid->enabled());
}

}  // namespace constructiontest
