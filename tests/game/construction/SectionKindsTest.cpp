/*
 * Instantiates the shipped section prefabs and drives them through the calls a builder would make:
 * Initialize, then ProcessSegment until NextUnstagedSegment returns null, or AutoCompleteSection
 * to finish without building. The tests check segment counts, events, positions over time and what
 * blocks a unit. Columns, blocking walls, spare slabs and wall observables have fixtures of their
 * own for their setup. Many handlers read the section's state while the event is being raised,
 * because the order of state change and event is part of what is tested.
 */
#include "ConstructionFixture.h"

#include "engine/physics/Collider.h"
#include "game/construction/sections/BlockingWallSection.h"
#include "game/construction/sections/BuildingZone.h"
#include "game/construction/sections/ColumnSection.h"
#include "game/construction/sections/FloorSection.h"
#include "game/construction/sections/ISegmentProcessingSource.h"
#include "game/construction/sections/JumpableFloorSectionsContainer.h"
#include "game/construction/sections/AutoWallSection.h"
#include "game/construction/sections/SectionObservables.h"
#include "game/construction/sections/WallSection.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <glm/geometric.hpp>

#include <string>

namespace constructiontest {

using engine::Vector3;

class SectionKindsTest : public ConstructionFixture {};

// Slabs and asphalt are one segment that every processing builds, completing the section each time.
TEST_F(SectionKindsTest, ASingleSegmentSectionCompletesOnEveryProcessing) {
    struct Case {
        std::string path;
        game::EDropSource type;
        int dustPuffs;  // the staging particle; jumping slabs fly without one
    };
    const Case cases[] = {
        {"Templates/Construction/FloorSection", game::EDropSource::Floor, 1},
        {"Templates/Construction/JumpableFloorSection", game::EDropSource::Floor, 0},
        {"Templates/Construction/AsphaltSection", game::EDropSource::Asphalt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* section = Instantiate<game::SingleSegmentSection>(c.path);
        ASSERT_NE(section, nullptr);
        // The cases share one world and puffs of an earlier case may still be counted, so only the
        // difference is compared.
        const int puffsBefore = ParticlesOut(game::ParticleType::FloorStaging);
        section->Initialize();
        EXPECT_EQ(section->Type(), c.type);
        EXPECT_EQ(section->SegmentsCount(), 1);
        EXPECT_EQ(section->StagedCount(), 0);
        EXPECT_FALSE(section->Completed());
        ASSERT_EQ(section->Segments().size(), 1u);
        EXPECT_EQ(section->NextUnstagedSegment(), section->Segments()[0]);

        int completions = 0;
        bool completedWhileStaged = false;
        // Reads Completed inside the handler: a single-segment section must already count as
        // complete when it reports its segment as staged.
        auto a = section->OnSegmentStaged().Subscribe([&](game::Segment&) { completedWhileStaged = section->Completed(); });
        auto b = section->OnCompleted().Subscribe([&] { ++completions; });
        engine::Transform& processor = engine::GameObject::Create("builder")->transform();
        processor.SetPosition({0, 1, -3});
        EXPECT_EQ(section->ProcessSegment(processor), section->Segments()[0]);
        EXPECT_TRUE(completedWhileStaged);
        EXPECT_TRUE(section->Completed());
        EXPECT_EQ(section->StagedCount(), 1);
        // Waits just past the staging delay, so the puff has been spawned but has not had time to
        // play out.
        Seconds(particleSettings.FloorSegmentStagingDelay + 0.05f);
        EXPECT_EQ(ParticlesOut(game::ParticleType::FloorStaging) - puffsBefore, c.dustPuffs);
        Seconds(2);
        EXPECT_NEAR(glm::distance(section->transform().position(), Vector3(0)), 0, 1e-3f)
            << "the slab ends at its place";
        // The only segment is already staged, yet processing it again must raise OnCompleted a
        // second time.
        section->ProcessSegment(processor);
        EXPECT_EQ(completions, 2) << "no completion check: each processing completes";
        Seconds(2);
    }
}

TEST_F(SectionKindsTest, AnAutoCompletedSlabIsBuiltWithoutEvents) {
    auto* floor = Instantiate<game::FloorSection>("Templates/Construction/FloorSection");
    ASSERT_NE(floor, nullptr);
    floor->Initialize();
    // Both handlers share one counter, so a single check at the end covers completion and staging
    // alike.
    int events = 0;
    auto a = floor->OnCompleted().Subscribe([&] { ++events; });
    auto b = floor->OnSegmentStaged().Subscribe([&](game::Segment&) { ++events; });
    floor->AutoCompleteSection();
    EXPECT_TRUE(floor->Completed());
    EXPECT_EQ(events, 0);
}

class ColumnSectionTest : public ConstructionFixture {
protected:
    // Returns null on failure after an EXPECT, because the ASSERT macros can only be used in
    // functions returning void; each caller asserts the result itself. The position is set before
    // Initialize, so the lift starts from there.
    game::ColumnSection* Column(Vector3 at) {
        auto* c = Instantiate<game::ColumnSection>("Templates/Construction/ColumnSection");
        EXPECT_NE(c, nullptr);
        if (c) c->transform().SetPosition(at);
        return c;
    }
    static float Y(game::ColumnSection& c) { return c.transform().position().y; }
};

TEST_F(ColumnSectionTest, AColumnHangsLiftedUntilItsFallLandsItAndBlocksOnlyOnceBuilt) {
    // Fixed values make the times below independent of the shipped animation settings.
    animationSettings.ColumnFallAnimationHeight = 0.5f;
    animationSettings.ColumnFallAnimationDelay = 0.4f;
    animationSettings.ColumnFallAnimationDuration = 0.2f;
    auto* column = Column({1, 0, 2});
    ASSERT_NE(column, nullptr);
    column->Initialize();
    // The second call must change nothing: adding the lift again would put the column at 1.0
    // instead of 0.5.
    column->Initialize();
    EXPECT_NEAR(Y(*column), 0.5f, 1e-5f) << "lifted once";
    // The zone must not rise with the column: it stays at 0.01 while the column hangs at 0.5, so
    // builders still find it at ground level.
    const float zoneY = column->BuildingZone_->transform().position().y;
    EXPECT_NEAR(zoneY, 0.01f, 1e-5f) << "the zone stays on the ground under it";
    EXPECT_EQ(&column->BuildingPosition(), &column->transform());
    ASSERT_TRUE(column->BlockingZone);
    EXPECT_FALSE(column->BlockingZone->activeSelf());

    int completions = 0;
    bool blockingWhenCompleted = false;
    auto c = column->OnCompleted().Subscribe([&] {
        ++completions;
        // Taken inside the handler to show that the blocking zone is switched on before
        // OnCompleted is raised, not some time after it.
        blockingWhenCompleted = column->BlockingZone->activeSelf();
    });
    while (column->NextUnstagedSegment()) {
        EXPECT_FALSE(column->BlockingZone->activeSelf()) << "not while it is built";
        column->ProcessSegment(column->transform());
    }
    EXPECT_TRUE(column->Completed());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(blockingWhenCompleted);

    // Holds its height through the completing delay, then hops and lands on its place.
    Seconds(0.3f);
    EXPECT_NEAR(Y(*column), 0.5f, 1e-5f);
    // The 0.3 s above lie within the 0.4 s delay. With 0.5 s more the clock stands at 0.8 s, past
    // the end of the fall at 0.4 + 0.2 = 0.6 s.
    Seconds(0.5f);
    EXPECT_NEAR(Y(*column), 0, 1e-4f);
    EXPECT_NEAR(column->BuildingZone_->transform().localScale().x, 0, 1e-4f) << "the zone shrank away";
    EXPECT_EQ(ParticlesOut(game::ParticleType::ColumnCompleting), 1);
    for (auto* s : column->Segments()) EXPECT_TRUE(s->Staged);
}

TEST_F(ColumnSectionTest, AnAutoCompletedColumnStandsInPlaceAtOnceAndDoesNotBlock) {
    animationSettings.ColumnFallAnimationHeight = 0.5f;
    auto* column = Column({0, 0, 0});
    ASSERT_NE(column, nullptr);
    column->Initialize();
    // One segment is staged by hand first, to show that auto-completion works on a half-built
    // column too.
    column->ProcessSegment(column->transform());
    column->AutoCompleteSection();
    EXPECT_NEAR(Y(*column), 0, 1e-5f);
    EXPECT_TRUE(column->Completed());
    // Auto-completion marks the column as completed without counting the remaining segments as
    // staged, so the count stays at the one built by hand.
    EXPECT_EQ(column->StagedCount(), 1);
    EXPECT_FALSE(column->BlockingZone->activeSelf());
    // A fall that was still scheduled would move the column in this second.
    Seconds(1);
    EXPECT_NEAR(Y(*column), 0, 1e-5f) << "no fall follows";
}

TEST_F(ColumnSectionTest, AColumnNeverLiftedIsBuiltWhereItStands) {
    // Initialize is left out on purpose, so the column was not lifted. A fall that simply took the
    // lift height away would end below zero; it has to end at the place where the column stood.
    auto* column = Column({0, 0, 0});
    ASSERT_NE(column, nullptr);
    while (column->NextUnstagedSegment()) column->ProcessSegment(column->transform());
    Seconds(1);
    EXPECT_TRUE(column->Completed());
    EXPECT_TRUE(column->BlockingZone->activeSelf());
    EXPECT_NEAR(Y(*column), 0, 1e-5f) << "not sunk into the ground";
}

TEST(BlockingWallAngle, IsZeroForAZeroDirectionAndClampedForParallelOnes) {
    // A zero vector has no direction to normalise, so the result must be exactly 0 and not NaN.
    EXPECT_EQ(game::BlockingWallSection::Angle({0, 0, 0}, {0, 0, 1}), 0);
    EXPECT_NEAR(game::BlockingWallSection::Angle({0, 0, 2}, {0, 0, 1}), 0, 1e-3f);
    // The lengths 1 and 3 must not matter. For parallel and opposite vectors, rounding can push
    // the cosine slightly outside -1 to 1, where acos gives NaN, so it has to be clamped first.
    EXPECT_NEAR(game::BlockingWallSection::Angle({0, 0, 1}, {0, 0, -3}), 180, 1e-3f);
    EXPECT_NEAR(game::BlockingWallSection::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-3f);
}

class BlockingWallSectionTest : public ConstructionFixture {};

TEST_F(BlockingWallSectionTest, AUnitInsideIsBlockedExactlyWhileItFacesWithinTheWindow) {
    auto* wall = Instantiate<game::BlockingWallSection>("Templates/Construction/BlockingWallSection");
    ASSERT_NE(wall, nullptr);
    // The window is set here so that the cases below do not depend on the prefab's angles.
    wall->lowBlockingAngle = 30;
    wall->highBlockingAngle = 60;
    auto* unit = engine::GameObject::Create("unit")->AddComponent<game::Unit>();
    Frames(1);
    ASSERT_TRUE(wall->blockingCollider);
    ASSERT_TRUE(wall->collisionTrigger);
    EXPECT_FALSE(wall->Blocking());
    // The trigger's event is invoked directly, so the unit counts as inside wherever it stands and
    // no physics overlap is needed.
    wall->collisionTrigger->OnEnter.Invoke(*unit);

    const struct {
        float yaw;
        bool blocked;
    } cases[] = {{0, false}, {29.5f, false}, {30, true}, {45, true}, {-60, true}, {60.5f, false}, {180, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        unit->transform().SetRotation(engine::math::Euler({0, c.yaw, 0}));
        // The unit only turns and raises no event, so the wall has to notice the new angle by
        // itself as frames pass.
        Frames(2);
        EXPECT_EQ(wall->Blocking(), c.blocked);
    }
    // The last case left the unit at 180 and unblocked, so it is turned back to 45 to make sure
    // that leaving is what ends the blocking.
    unit->transform().SetRotation(engine::math::Euler({0, 45, 0}));
    Frames(2);
    ASSERT_TRUE(wall->Blocking());
    wall->collisionTrigger->OnExit.Invoke(*unit);
    EXPECT_FALSE(wall->Blocking()) << "leaving always unblocks";
    // The unit still faces 45 degrees, so a wall that went on testing it would block again within
    // these frames.
    Frames(2);
    EXPECT_FALSE(wall->Blocking()) << "nobody inside: no more tests";
}

// Stands in for the player's building component.
class FakeBuilder : public engine::Component, public game::ISegmentProcessingSource {
public:
    engine::Event<>& BeforeProcessingSegment() override { return before; }
    // Keeps the last object handed in, so a test can tell whether the stack claimed a step or left
    // the source alone.
    void SetProcessingTransform(engine::GameObject& processor) override { processingFrom = &processor; }
    engine::Event<> before;
    engine::GameObject* processingFrom = nullptr;
};

class SpareSlabStackTest : public ConstructionFixture {
protected:
    // Builds a stage with the given number of jumping slabs and a stack beside it that refers to
    // that stage. The stack makes one dummy piece for each slab, so slabs is also the expected
    // number of pieces.
    game::JumpableFloorSectionsContainer* Stack(int slabs, FakeBuilder* builder) {
        auto* stage = engine::GameObject::Create("stage");
        for (int i = 0; i < slabs; ++i)
            container.InstantiatePrefab("Templates/Construction/JumpableFloorSection", &stage->transform());
        auto* go = engine::GameObject::Create("spare slabs");
        go->transform().SetPosition({3, 0, 0});
        // The fields are filled in the setup callback, so the stack has its prefab, stage and
        // builder before the first frame runs.
        auto* made = go->AddComponent(std::make_unique<game::JumpableFloorSectionsContainer>(), [&](engine::Component& c) {
            auto& stack = static_cast<game::JumpableFloorSectionsContainer&>(c);
            stack.sectionsOffset = {0, 0.2f, 0};
            stack.sectionPrefab.path = "Templates/Construction/SpareSlab";
            stack.stage = engine::Ref<engine::GameObject>(stage);
            stack.unitBuilding = engine::Ref<engine::Component>(builder);
        });
        Frames(1);
        return static_cast<game::JumpableFloorSectionsContainer*>(made);
    }
    // Local height is the height above the foot of the stack, so the stack's own position does not
    // matter.
    static float Height(const engine::Ref<engine::GameObject>& piece) { return piece->transform().localPosition().y; }
};

TEST_F(SpareSlabStackTest, EachStepTakesTheNextPieceAndStepsPastTheLastDoNothing) {
    auto* builder = engine::GameObject::Create("builder")->AddComponent<FakeBuilder>();
    auto* stack = Stack(3, builder);
    ASSERT_NE(stack, nullptr);
    const auto& pieces = stack->DummySections();
    ASSERT_EQ(pieces.size(), 3u);
    // With an offset of 0.2 the pieces start at heights 0, 0.2 and 0.4.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Height(pieces[i]), 0.2f * i, 1e-5f);

    builder->before.Invoke();
    EXPECT_EQ(builder->processingFrom, &stack->gameObject()) << "the slab jumps from the stack";
    EXPECT_FALSE(pieces[0]->activeSelf()) << "piece 0 goes first";
    // After a step the remaining pieces sink by one offset: piece 1 goes from 0.2 to 0 and piece 2
    // from 0.4 to 0.2. The move is animated, so it needs this time.
    Seconds(0.3f);
    EXPECT_NEAR(Height(pieces[1]), 0, 1e-4f);
    EXPECT_NEAR(Height(pieces[2]), 0.2f, 1e-4f);
    builder->before.Invoke();
    Seconds(0.3f);
    EXPECT_FALSE(pieces[1]->activeSelf());
    EXPECT_NEAR(Height(pieces[2]), 0, 1e-4f);
    // The third step takes the last piece and uses up the stack.
    builder->before.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(stack->Count(), 3);

    // The builder goes on with other sections: the empty stack neither fails nor claims its steps.
    engine::GameObject* other = engine::GameObject::Create("elsewhere");
    // A different object is put in by hand, so a stack that still claimed steps would show up by
    // overwriting it.
    builder->processingFrom = other;
    builder->before.Invoke();
    builder->before.Invoke();
    Seconds(0.3f);
    // Five steps were made in all, but Count stops at the three pieces there were.
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(builder->processingFrom, other);
    for (auto& p : pieces) EXPECT_FALSE(p->activeSelf());
}

TEST_F(SpareSlabStackTest, AStageWithoutSlabsGivesAnEmptyStackThatIgnoresSteps) {
    auto* builder = engine::GameObject::Create("builder")->AddComponent<FakeBuilder>();
    auto* stack = Stack(0, builder);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->DummySections().empty());
    builder->before.Invoke();
    EXPECT_EQ(stack->Count(), 0);
    // Still the initial null: a stack with no pieces must not offer itself as the place to build
    // from.
    EXPECT_EQ(builder->processingFrom, nullptr);
}

class SectionObservableTest : public ConstructionFixture {
protected:
    // A wall with its observable, writing what it reports into log.
    game::WallSectionObservable* Observed(std::string& log) {
        auto* wall = Instantiate<game::WallSection>("Templates/Construction/WallSection");
        EXPECT_NE(wall, nullptr);
        if (!wall) return nullptr;
        // The observable gets its wall in the setup callback, so the reference is there before
        // Initialize or any building can raise an event.
        auto* made = wall->gameObject().AddComponent(std::make_unique<game::WallSectionObservable>(), [&](engine::Component& c) {
            static_cast<game::WallSectionObservable&>(c).observed = engine::Ref<game::WallSection>(wall);
        });
        auto* o = static_cast<game::WallSectionObservable*>(made);
        // Each handler appends a word, so comparing one string checks the order of the reports and
        // how often they came. The string is captured by reference and must outlive the events of
        // its wall.
        connections += o->ExecuteTask.Subscribe([&log] { log += "execute "; });
        connections += o->FinishTask.Subscribe([&log] { log += "finish "; });
        connections += o->OnComplete.AddListener([&log] { log += "complete "; });
        return o;
    }
    static void Build(game::WallSection& wall) {
        while (wall.NextUnstagedSegment()) wall.ProcessSegment(wall.transform());
    }
    // Kept in the fixture because Observed returns before any event is raised, and the
    // subscriptions have to last until then.
    engine::Connections connections;
};

// A tutorial step starts when the wall is set up for building and ends when a builder finishes it;
// finishing it on load ends nothing, and a switched-off observable reports nothing.
TEST_F(SectionObservableTest, TasksFollowTheWallsStartAndItsCompletionByABuilder) {
    std::string built, loaded, off;
    auto* o = Observed(built);
    ASSERT_NE(o, nullptr);
    o->observed->Initialize();
    Build(*o->observed);
    EXPECT_EQ(built, "execute finish complete ");

    o = Observed(loaded);
    ASSERT_NE(o, nullptr);
    o->observed->Initialize();
    o->observed->AutoCompleteSection();
    EXPECT_EQ(loaded, "execute ");

    o = Observed(off);
    ASSERT_NE(o, nullptr);
    // Must come before Initialize, since setting the wall up already reports "execute".
    o->SetEnabled(false);
    o->observed->Initialize();
    Build(*o->observed);
    EXPECT_EQ(off, "");
}

TEST_F(SectionKindsTest, AnAutoWallShowsItselfAndDropsIntoPlace) {
    auto* wall = Instantiate<game::AutoWallSection>("Templates/Construction/AutoWallSection");
    ASSERT_NE(wall, nullptr);
    // The prefab comes switched off; Execute is what makes the wall appear.
    EXPECT_FALSE(wall->gameObject().activeSelf());
    // Placed before Execute, because the wall drops to the spot where it stood when it was
    // started.
    wall->transform().SetPosition({1, 0, 1});
    wall->Execute();
    EXPECT_TRUE(wall->gameObject().activeSelf());
    EXPECT_GT(wall->transform().position().y, 0.01f) << "starts above its place";
    Seconds(2);
    EXPECT_NEAR(glm::distance(wall->transform().position(), Vector3(1, 0, 1)), 0, 1e-3f);
}

}  // namespace constructiontest
