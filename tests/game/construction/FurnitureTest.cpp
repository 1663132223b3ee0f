/*
 * Checks furniture from a single piece up to a whole furnished floor: building it segment by
 * segment, moving it into place, revealing pieces in turn and restoring them. The fixture binds
 * the animation settings and FurnitureAnimations before it starts the container, and its helpers
 * make either the prefab sofa or a hand-built table that slides. Processing the last segment
 * raises the completion that moves a piece, reveals the next one or ends the stage, while
 * auto-completion reaches the same end state without building events. Movement is observed by
 * advancing time, so the checks depend on the lengths of the waits.
 */
#include "StageFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/animations/ScaleAnimation.h"
#include "game/construction/furniture/FurnitureAnimationActor.h"
#include "game/construction/furniture/FurnitureAnimations.h"
#include "game/construction/furniture/FurnitureSection.h"
#include "game/construction/furniture/FurnitureSectionsChain.h"
#include "game/construction/furniture/FurnitureSectionsChainProgress.h"
#include "game/construction/furniture/FurnitureStage.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelFactories.h"

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

namespace constructiontest {

using engine::Vector3;

class FurnitureTest : public StageFixture {
protected:
    FurnitureTest() {
        container.BindInstance(furnitureSettings);
        // AsSingle keeps one FurnitureAnimations for the container, so the pieces of a test share
        // it, and it is built from the fixture's own settings.
        container.Bind<game::FurnitureAnimations>()
            .FromMethod([this](engine::di::Container&) {
                return std::make_shared<game::FurnitureAnimations>(furnitureSettings);
            })
            .AsSingle();
        container.Start();
    }

    // The shipped sofa: three pieces, hanging above its place until it is built.
    game::FurnitureSection* Sofa(Vector3 at = {0, 0, 0}) {
        auto* go = container.InstantiatePrefab("Templates/Construction/Furniture/Sofa");
        if (!go) return nullptr;
        // The offset is added to the prefab's own position, which keeps the height the sofa hangs
        // at. A null result means the prefab or its section is missing, so callers assert before
        // they use it.
        go->transform().SetPosition(go->transform().position() + at);
        auto* sofa = go->GetComponent<game::FurnitureSection>();
        // No stage holds this sofa, so it is initialized here. A test that changes its segments
        // afterwards has to call Initialize again.
        if (sofa) sofa->Initialize();
        return sofa;
    }

    // A sliding actor holding a plain piece of furniture, with waypoints at the given places.
    game::FurnitureAnimationActor* Slider(const std::vector<Vector3>& path) {
        auto* go = engine::GameObject::Create("Slider");
        // Stays off until target, segments and waypoints are in place, so the components wake with
        // the whole hierarchy built.
        go->SetActive(false);
        go->transform().SetPosition({10, 0, 0});
        auto* actor = container.InstantiateComponent<game::FurnitureAnimationActor>(*go);
        auto* piece = engine::GameObject::Create("Table", &go->transform());
        // Without this offset the table would sit at the actor from the start, and a later local
        // position of zero would not show that it had been moved there.
        piece->transform().SetLocalPosition({3, 0, 3});
        auto* table = container.InstantiateComponent<game::FurnitureSection>(*piece);
        // Three segments, so three ProcessSegment calls complete the table.
        for (const char* name : {"Legs", "Top", "Vase"})
            table->segments.emplace_back(
                engine::GameObject::Create(name, &piece->transform())->AddComponent<game::BuildingSegment>());
        actor->Target = table;
        for (Vector3 at : path) {
            auto* w = engine::GameObject::Create("Waypoint", &go->transform());
            // A world position, unlike the table's local one: with the actor at (10, 0, 0), a
            // waypoint at (10, 0, 2) lies 2 away from it along z.
            w->transform().SetPosition(at);
            w->AddComponent<game::FurnitureWaypoint>();
        }
        go->SetActive(true);
        actor->Target->Initialize();
        return actor;
    }

    engine::Transform& processor = engine::GameObject::Create("builder")->transform();
    game::FurnitureAnimationsSettings furnitureSettings;
};

// Builders aim at the middle of its box, each processing builds one piece, and the last one
// completes it once; a finished piece takes no more processing.
TEST_F(FurnitureTest, APieceIsBuiltPieceByPieceAndCompletesOnceAfterItsLast) {
    auto* sofa = Sofa();
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->Type(), game::EDropSource::Furniture);
    EXPECT_EQ(sofa->BuildingPosition().gameObject().name(), "BuildingPosition");
    EXPECT_EQ(sofa->BuildingPosition().parent(), &sofa->transform());
    EXPECT_NEAR(sofa->BuildingPosition().localPosition().y, 0.45f, 1e-5f);

    std::vector<std::string> events;
    auto a = sofa->OnSegmentStaged().Subscribe([&](game::Segment& s) { events.push_back(s.gameObject().name()); });
    auto b = sofa->OnCompleted().Subscribe([&] { events.push_back("completed"); });
    auto c = sofa->OnAutoCompleted.Subscribe([&] { events.push_back("auto"); });
    // Three calls each return the segment they staged. The fourth finds none left and returns
    // null, and the log keeps its four entries with no "auto" among them.
    for (int i = 0; i < 3; ++i) EXPECT_NE(sofa->ProcessSegment(processor), nullptr);
    EXPECT_EQ(sofa->ProcessSegment(processor), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Base", "Seat", "Back", "completed"}));
    EXPECT_TRUE(sofa->Completed());
    EXPECT_EQ(sofa->StagedCount(), 3);
}

// Built furniture drops from its height after the pause, with the dust at once; the slide waits,
// then walks the waypoints in order.
TEST_F(FurnitureTest, BuiltFurnitureFallsOrSlidesIntoPlaceAfterItsPause) {
    auto* sofa = Sofa();
    ASSERT_NE(sofa, nullptr);
    EXPECT_NEAR(sofa->transform().position().y, 0.65f, 1e-5f) << "hangs above its place";
    // Taken as a baseline, so only particles put out after this point count.
    const int dustBefore = ParticlesOut(game::ParticleType::ColumnCompleting);
    for (int i = 0; i < 3; ++i) sofa->ProcessSegment(processor);
    // Samples just after the dust's own delay, while the sofa is still in its pause.
    Seconds(particleSettings.ColumnCompletingDelay + 0.05f);
    EXPECT_EQ(ParticlesOut(game::ParticleType::ColumnCompleting) - dustBefore, 1) << "the dust does not wait for the fall";
    // Together with the wait above this makes exactly 1 s, the end of the pause. Another 0.7 s,
    // 1.7 s in all, is enough for the fall to finish.
    Seconds(1.0f - particleSettings.ColumnCompletingDelay - 0.05f);
    EXPECT_NEAR(sofa->transform().position().y, 0.65f, 1e-5f) << "still waiting";
    Seconds(0.7f);
    EXPECT_NEAR(sofa->transform().position().y, 0, 1e-4f);

    auto* slider = Slider({{10, 0, 2}, {12, 0, 2}});
    ASSERT_EQ(slider->Waypoints.size(), 2u) << "waypoints join their actor's path";
    auto& piece = slider->Target->transform();
    EXPECT_NEAR(glm::distance(piece.localPosition(), Vector3(0)), 0, 1e-5f) << "starts at the actor";
    for (int i = 0; i < 3; ++i) slider->Target->ProcessSegment(processor);
    // After 20 frames the table has not moved; after 55 more, 75 in all, it is near the first
    // waypoint. The tolerance of 0.1 there is wider than elsewhere because the table is sampled on
    // its way and not at rest.
    Frames(20);
    EXPECT_NEAR(glm::distance(piece.position(), Vector3(10, 0, 0)), 0, 1e-5f) << "still waiting";
    Frames(55);
    EXPECT_NEAR(glm::distance(piece.position(), Vector3(10, 0, 2)), 0, 0.1f) << "first waypoint after 1.5 s";
    Seconds(1.1f);
    EXPECT_NEAR(glm::distance(piece.position(), Vector3(12, 0, 2)), 0, 1e-4f) << "last waypoint";
}

// A restored piece is finished without its building events, and its furniture is put in place at once.
TEST_F(FurnitureTest, ARestoredPieceRaisesOnlyItsAutoCompletionAndStandsInPlaceAtOnce) {
    auto* sofa = Sofa();
    auto* slider = Slider({{10, 0, 2}, {12, 0, 5}});
    ASSERT_TRUE(sofa && slider);
    // One segment is built before the restore, so StagedCount can show that the other two are
    // finished without being counted: it stays at 1.
    sofa->ProcessSegment(processor);
    int completed = 0, restored = 0;
    auto a = sofa->OnCompleted().Subscribe([&] { ++completed; });
    auto b = sofa->OnAutoCompleted.Subscribe([&] { ++restored; });
    sofa->AutoCompleteSection();
    slider->Target->AutoCompleteSection();
    EXPECT_EQ(completed, 0);
    // Counts the sofa alone; the table is restored too, but nothing listens to it here.
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(sofa->Completed());
    EXPECT_EQ(sofa->StagedCount(), 1) << "restoring is not building";
    for (game::Segment* s : sofa->Segments()) EXPECT_TRUE(s->Staged);
    EXPECT_NEAR(sofa->transform().position().y, 0, 1e-5f);
    // The table stands at the end of its path straight after the call, with no time advanced and
    // no stop at (10, 0, 2).
    EXPECT_NEAR(glm::distance(slider->Target->transform().position(), Vector3(12, 0, 5)), 0, 1e-5f);
    // Longer than the 1.7 s in which a built sofa is down, so a delayed move would have run by
    // now.
    Seconds(3);
    EXPECT_NEAR(sofa->transform().position().y, 0, 1e-5f) << "no fall follows";
}

// A chain of 2 and 3 pieces shows one section at a time, fills its bar with the built share and
// removes its block box and bar when the last is in, whether built or restored.
TEST_F(FurnitureTest, AFurnitureChainShowsItsPiecesInTurnAndItsBarFollowsThem) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restored" : "built");
        auto* root = engine::GameObject::Create("Room");
        // The references are filled in by hand below, so the room stays off until chain and bar
        // are fully wired.
        root->SetActive(false);
        auto* chain = root->AddComponent<game::FurnitureSectionsChain>();
        chain->blockBox = engine::GameObject::Create("BlockBox", &root->transform());
        chain->blockBox->SetActive(false);
        auto* first = Sofa({0, 0, 0});
        auto* second = Sofa({3, 0, 0});
        ASSERT_TRUE(first && second);
        // Dropping a segment makes the earlier initialization stale, so Initialize runs again. The
        // chain then holds 2 + 3 = 5 segments.
        first->segments.pop_back();
        first->Initialize();
        chain->sections = {first, second};

        auto* parent = engine::GameObject::Create("Bar", &root->transform());
        auto* bar = parent->AddComponent<game::FurnitureSectionsChainProgress>();
        bar->chain = chain;
        // The bar component sits on the same object it hides, so when the bar goes its component
        // goes off with it.
        bar->progressParent = parent;
        bar->scaleAnimation = parent->AddComponent<game::ScaleAnimation>();
        // Explains the two checks at the end: 0.1 s after the last segment the bar is still
        // shrinking, and at 0.5 s it is off.
        bar->scaleAnimation->scaleDuration = 0.3f;
        bar->progressIndicator = engine::GameObject::Create("Fill", &parent->transform())->AddComponent<engine::Image>();
        bar->progressIndicator->fillAmount = 0;
        root->SetActive(true);
        Frames(1);
        // The box was created switched off, so finding it on shows that the chain raised it.
        EXPECT_TRUE(chain->blockBox->activeSelf());
        EXPECT_FALSE(second->gameObject().activeSelf()) << "waits for the first";

        if (restore) {
            first->AutoCompleteSection();
            second->AutoCompleteSection();
        } else {
            // Two calls finish the shortened first sofa, and the second one appears at once, with
            // no frame in between.
            for (int i = 0; i < 2; ++i) first->ProcessSegment(processor);
            EXPECT_TRUE(second->gameObject().activeSelf());
            second->ProcessSegment(processor);
            // Gives the bar time to reach its new share: 2 + 1 built segments out of 5 make 0.6.
            Seconds(0.6f);
            EXPECT_NEAR(bar->progressIndicator->fillAmount, 0.6f, 1e-4f) << "3 of 5";
            EXPECT_TRUE(chain->blockBox->activeSelf());
            for (int i = 0; i < 2; ++i) second->ProcessSegment(processor);
        }
        // The box goes in the same call that finishes the last section, while the bar still has
        // its animation to play.
        EXPECT_FALSE(chain->blockBox->activeSelf());
        Seconds(0.1f);
        EXPECT_TRUE(parent->activeSelf()) << "the bar shrinks away first";
        Seconds(0.4f);
        EXPECT_FALSE(parent->activeSelf());
    }
}

// A furniture stage shows its pieces one at a time and keeps its block box up until the room is
// furnished, also when a saved floor restores it.
TEST_F(FurnitureTest, AFurnitureStageShowsOnePieceAtATimeAndClearsItsBlockBoxWhenFurnished) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restored" : "built");
        auto* stage = MakeStage<game::FurnitureStage>({"Furniture/Sofa", "Furniture/Sofa"});
        stage->blockBox = engine::GameObject::Create("BlockBox", &stage->transform());
        // Starts off, so that the built round can see activation switch it on.
        stage->blockBox->SetActive(false);
        int completions = 0;
        auto c = stage->OnCompleted.Subscribe([&](game::Stage&) { ++completions; });
        if (restore) {
            // Called without activating the stage first, as a saved floor does. The stage ends up
            // marked, but OnCompleted stays silent.
            stage->AutoComplete();
            EXPECT_EQ(completions, 0);
            EXPECT_TRUE(stage->Completed);
            EXPECT_FALSE(stage->blockBox->activeSelf());
            continue;
        }
        stage->Activate();
        ASSERT_EQ(stage->Sections.size(), 2u);
        // Fetched once and checked before and after the first build, since only its active state
        // changes.
        auto& second = stage->Sections[1]->Transform().gameObject();
        EXPECT_TRUE(stage->blockBox->activeSelf());
        EXPECT_FALSE(second.activeSelf());
        Build(*stage->Sections[0]);
        EXPECT_TRUE(second.activeSelf());
        EXPECT_TRUE(stage->blockBox->activeSelf());
        Build(*stage->Sections[1]);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(stage->blockBox->activeSelf());
    }
}

// The furnished floor design: after its columns the room is furnished piece by piece, and only
// then is the floor finished.
TEST_F(FurnitureTest, TheFurnishedFloorIsFinishedOnlyOnceItsRoomIsFurnished) {
    auto* floorObject = container.InstantiatePrefab("Templates/Construction/FurnishedFloor");
    ASSERT_NE(floorObject, nullptr);
    auto* floor = floorObject->GetComponent<game::BuildingLevel>();
    floor->Activate();
    // One explicit start is enough: each completed stage opens the next, so the loop below
    // activates nothing itself.
    floor->ActivateFirstStage();
    Frames(1);
    ASSERT_EQ(floor->Stages.size(), 5u);
    // Runs i from 0 to 3 and leaves the fifth stage unbuilt. Adding 1 on the left avoids
    // subtracting from an unsigned size, which would wrap if the list were empty.
    for (size_t i = 0; i + 1 < floor->Stages.size(); ++i) {
        for (auto* section : floor->Stages[i]->Sections) Build(*section);
        Frames(1);
    }
    EXPECT_FALSE(floor->Completed);
    // The cast gives null when the current stage is of another kind, and the assertion then ends
    // the test before blockBox is read.
    auto* furniture = dynamic_cast<game::FurnitureStage*>(floor->CurrentStage.Get());
    ASSERT_NE(furniture, nullptr);
    ASSERT_EQ(furniture->Sections.size(), 3u) << "two sofas and the coffee table";
    ASSERT_TRUE(furniture->blockBox);
    EXPECT_TRUE(furniture->blockBox->activeSelf());
    EXPECT_FALSE(furniture->Sections[1]->Transform().gameObject().activeSelf());
    for (auto* section : furniture->Sections) {
        EXPECT_EQ(section->Type(), game::EDropSource::Furniture);
        Build(*section);
    }
    Frames(1);
    EXPECT_FALSE(furniture->blockBox->activeSelf());
    EXPECT_TRUE(floor->Completed);
}

// The shipped furnished floor brings its room in piece by piece: the back sofa, then the front one, then
// a coffee table that slides in from the open side along its waypoints to its place; the block box
// stands until the last is in, when the stage is done.
TEST_F(FurnitureTest, TheShippedFurnishedFloorFurnishesItsRoomInTurnAndSlidesTheTableIn) {
    auto* parent = engine::GameObject::Create("Building");
    game::BuildingLevelFactory factory(container);
    game::BuildingLevel* floor = factory.Create({"Templates/Construction/FurnishedFloor"}, {}, parent->transform());
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->Stages.size(), 5u);
    // Index 4 is the last of the five stages. It is activated directly, so the four before it do
    // not have to be built first.
    game::Stage& room = *floor->Stages[4];
    room.Activate();
    Frames(1);
    ASSERT_EQ(room.Sections.size(), 3u);
    auto shown = [&] {
        std::vector<bool> out;
        // Uses activeInHierarchy, so a piece counts as shown only while the objects above it are
        // on as well. The list is read anew on each call.
        for (auto* piece : room.Sections) out.push_back(piece->Transform().gameObject().activeInHierarchy());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Looked up by name, so the prefab has to keep a child called BlockBox under this stage.
    engine::Transform* blockBox = room.transform().Find("BlockBox");
    ASSERT_NE(blockBox, nullptr);
    EXPECT_TRUE(blockBox->gameObject().activeSelf());
    Build(*room.Sections[0]);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    Build(*room.Sections[1]);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    game::ISection& table = *room.Sections[2];
    // Read before building, because completion is what sets the slide going.
    const Vector3 start = table.Transform().position();
    Build(table);
    // The stage is done and the box is gone while the table has yet to slide; neither waits for
    // the animation.
    EXPECT_TRUE(room.Completed);
    EXPECT_FALSE(blockBox->gameObject().activeSelf());
    Seconds(4);
    const Vector3 end = table.Transform().position();
    // A distance above 2 rules out a table that stood in its final place from the start.
    EXPECT_GT(glm::distance(start, end), 2.0f) << "slid in from the open side";
    // The height is replaced by 0, so only the place on the ground is compared with (1.7, -0.1).
    EXPECT_LT(glm::distance(Vector3(end.x, 0, end.z), Vector3(1.7f, 0, -0.1f)), 0.05f) << "to its place beside the sofas";
    engine::DestroyImmediate(parent);
}

}  // namespace constructiontest
