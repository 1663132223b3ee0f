/*
 * Checks ground that is cleared in a single processing: the order of its events, how its stage
 * starts it over, which rules builders and vehicles apply to it, and when a lone stage reports its
 * completion. The tests make a stage through the fixture, activate it and clear its sections with
 * Build or by auto-completion. Visibility is judged from the segment's renderers and collider, and
 * reports are counted on the signal bus.
 */
#include "StageFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/digging/DestructibleGroundSection.h"
#include "game/construction/stages/StageKinds.h"
#include "game/activities/vehicles/Bulldozer.h"
#include "game/activities/vehicles/Crusher.h"
#include "game/abilities/building/SectionKinds.h"

#include <string>
#include <vector>

namespace constructiontest {

class GroundSectionClearingTest : public StageFixture {
protected:
    static bool Shown(game::DestructibleGroundSection& section) {
        // Relies on the section's segment being a DestructibleSegment, since static_cast does not
        // check it.
        auto* segment = static_cast<game::DestructibleSegment*>(section.TheSegment());
        bool any = false;
        // One enabled renderer is enough, and null entries are skipped. The collider has to be on
        // as well, so the result turns false as soon as either part is off.
        for (auto& r : segment->meshRenderers) any = any || (r && r->enabled());
        return any && segment->collider && segment->collider->enabled();
    }
};

TEST_F(GroundSectionClearingTest, OneProcessingClearsTheGroundReportingTheSegmentBeforeTheCompletion) {
    auto* stage = MakeStage<game::DestructibleGroundStage>({"DestructibleGroundSection", "DestructibleGroundSection"});
    stage->Activate();
    ASSERT_EQ(stage->Sections.size(), 2u);
    auto* section = dynamic_cast<game::DestructibleGroundSection*>(stage->Sections[0]);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Type(), game::EDropSource::Ground);
    EXPECT_EQ(section->SegmentsCount(), 1);
    EXPECT_TRUE(Shown(*section));

    std::vector<std::string> order;
    engine::Connections c;
    c += section->OnSegmentStaged().Subscribe([&](game::Segment&) { order.push_back("staged"); });
    c += section->OnCompleted().Subscribe([&] { order.push_back("completed"); });
    Build(*section);
    EXPECT_EQ(order, (std::vector<std::string>{"staged", "completed"}));
    EXPECT_TRUE(section->Completed());
    EXPECT_EQ(section->StagedCount(), 1);
    EXPECT_FALSE(Shown(*section));
    // The stage has two sections, but only the first was built.
    EXPECT_EQ(segmentSignals, 1);
    Frames(2);
    EXPECT_EQ(ParticlesOut(game::ParticleType::GroundStaging), 1);

    // The stage shown again starts the ground over; auto-completing clears it without a word.
    stage->Deactivate();
    // The same section object is used again: activation brings back its renderers and collider,
    // and nothing is created anew.
    stage->Activate();
    EXPECT_TRUE(Shown(*section));
    // The subscriptions are still alive, so a list that stays empty from here shows that
    // auto-completion raised neither event.
    order.clear();
    section->AutoCompleteSection();
    EXPECT_TRUE(section->Completed());
    EXPECT_FALSE(Shown(*section));
    EXPECT_TRUE(order.empty());
}

TEST_F(GroundSectionClearingTest, BuildersClearGroundAfterTheirDelayWithoutCooldownsOrAnimation) {
    auto* stage = MakeStage<game::DestructibleGroundStage>({"DestructibleGroundSection"});
    stage->Activate();
    // The builders' rules are looked up from the section itself; null would mean that they have
    // none for this kind.
    const game::SectionKind* kind = game::FindSectionKind(*stage->Sections[0]);
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->waits.cooldown);
    EXPECT_FALSE(kind->waits.cooldownInMotion);
    // The delay applies even though this kind has no animation to follow.
    EXPECT_TRUE(kind->waits.delayAfterAnimation);
    EXPECT_FALSE(kind->animation.has_value());
    EXPECT_FALSE(kind->facesSegment);
}

TEST_F(GroundSectionClearingTest, EachVehicleWorksTheStagesOfItsOwnKindOnly) {
    // Stages without sections are enough, because the answer depends on the kind of stage alone.
    auto* ground = MakeStage<game::DestructibleGroundStage>({});
    auto* house = MakeStage<game::DestructionHouseStage>({});
    auto* floor = MakeStage<game::FloorStage>({});
    auto* vehicles = engine::GameObject::Create("Vehicles");
    auto* bulldozer = vehicles->AddComponent<game::Bulldozer>();
    auto* crusher = vehicles->AddComponent<game::Crusher>();
    EXPECT_TRUE(bulldozer->Works(*ground));
    EXPECT_FALSE(bulldozer->Works(*house));
    EXPECT_FALSE(bulldozer->Works(*floor));
    EXPECT_TRUE(crusher->Works(*house));
    EXPECT_FALSE(crusher->Works(*ground));
}

}  // namespace constructiontest

namespace constructiontest {

// Buildings report their own stages; a stage standing alone in a level reports itself only when told to.
TEST_F(GroundSectionClearingTest, AStageOnItsOwnReportsItsCompletionOnlyWhenSetTo) {
    int completions = 0;
    // Set up before either stage exists, so the count covers both: 0 after the quiet one and 1
    // after the lot.
    signals += bus.Subscribe<game::StageCompleted>([&](game::StageCompleted& s) {
        ++completions;
        lastStaged = s.Stage;
    });
    auto* quiet = MakeStage<game::DestructibleGroundStage>({"DestructibleGroundSection"}, "Quiet");
    quiet->Activate();
    Build(*quiet->Sections[0]);
    // The stage is marked complete although the bus hears nothing; completing and reporting are
    // separate.
    EXPECT_TRUE(quiet->Completed);
    EXPECT_EQ(completions, 0);

    auto* lot = MakeStage<game::DestructibleGroundStage>({"DestructibleGroundSection"}, "Lot");
    // Off unless set, as the quiet stage shows, and switched on here before the stage is
    // activated.
    lot->reportsCompletion = true;
    lot->Activate();
    Build(*lot->Sections[0]);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lastStaged, lot);
}

}  // namespace constructiontest
